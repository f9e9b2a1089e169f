# What the windows share: the services handed to them, the error boundary they report to, the
# program's icon (the main window, the about box and start-up) and the style they are drawn in.
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ErrorBoundary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LazyIconStyle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramIcon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VerticalCaptionButton.cpp
)
