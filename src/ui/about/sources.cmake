# Files of src/ui/about: core files need no widget.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SystemInfoTool.cpp
)
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmAbout.cpp
)
