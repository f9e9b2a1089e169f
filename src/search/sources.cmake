# Searching the diary: folding and matching texts, the search over every month file, and the
# days of a month that hold an entry. No widgets.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DiarySearch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryDays.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonthEntries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SameDayList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchMatcher.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFolding.cpp
)
