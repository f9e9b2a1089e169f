# Files of src/pages: the pages written from the diary. No widgets; the page forms are in
# src/ui/pages.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PageMerge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecentEntries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filetime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChangedFileScan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistorySettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistoryPageWriter.cpp
)
