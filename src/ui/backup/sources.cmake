# The versions dialog and the restore dialog; how a version is listed needs no widget.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/VersionRow.cpp
)
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frmrestore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmversions.cpp
)
