# The about box.
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmAbout.cpp
)
