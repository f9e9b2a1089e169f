# Files of src/ui/pickers: core files need no widget.
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DriveList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileList.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderIndentDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderList.cpp
)
