# What the windows share: the program's icon (the main window, the about box and start-up) and
# the style the program draws them in.
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/LazyIconStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VerticalCaptionButton.cpp
)
