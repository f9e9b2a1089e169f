# Files of src/monthsource: the month data (captions, holidays, era years, solar terms), the
# day's heading, and the grid's date model with its date steps. No widgets.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/MonthSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JapaneseHolidays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DayHeading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SeasonalDays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JapaneseEra.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DateSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DayGridModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CalendarWarmUp.cpp
)
