# The page forms: the page of the entry (frmhtml), the history page (frmhistory) and the scan's
# progress.
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmhtml.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmhistory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScanProgress.cpp
)
