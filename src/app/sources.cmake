# The settings file, the shared selection state, the sibling program and the error boundary the
# forms report to.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CurrentFolderOwner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SiblingProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolkitTranslation.cpp
)
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ErrorBoundary.cpp
)
