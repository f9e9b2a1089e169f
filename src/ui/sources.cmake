# What the windows share: the program's icon (the main window, the about box and start-up).
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ProgramIcon.cpp
)
