# Where windows open and the places they keep between runs; the rules are in src/place.
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/WindowPlace.cpp
)
