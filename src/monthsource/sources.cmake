# Files of src/monthsource: core files need no widget.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MonthSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JapaneseHolidays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DayHeading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SeasonalDays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JapaneseEra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalendarWarmUp.cpp
)
