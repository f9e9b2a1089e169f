# The composition root: the real services made and handed to the forms, and the start-up.
list(APPEND LARKPAGE_PROGRAM_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/Main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Program.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SessionEnd.cpp
)
