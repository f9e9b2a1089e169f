# Files of src/util: core files need no widget.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LineBreaks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrailingSeparator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/cPath.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FailureKind.cpp
)
