# Files of src/pages: core files need no widget.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PageMerge.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecentEntries.cpp
  ${CMAKE_CURRENT_LIST_DIR}/filetime.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChangedFileScan.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistorySettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HistoryPageWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramFiles.cpp
)
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmhtml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmhistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScanProgress.cpp
)
