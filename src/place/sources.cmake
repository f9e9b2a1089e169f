# The rules of where windows open and the places they keep between runs. No widgets; the
# windows' side is in src/ui/place.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowPlacement.cpp
)
