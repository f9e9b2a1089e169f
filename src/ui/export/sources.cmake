# The print, PDF and export dialogs and what runs them.
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DiaryOutputs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RangeBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmbook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmexport.cpp
)
