# The settings file, the shared selection state and the sibling program. No widgets.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/CurrentFolderOwner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ini.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SiblingProgram.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ToolkitTranslation.cpp
)
