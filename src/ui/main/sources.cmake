# The main window, the grid fill, the menu 移動, the entry box and the draft keeper. What needs
# no widget is in the core (src/diary, src/monthsource).
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ClickableLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DayCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DayGridView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DraftKeeper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawmarks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawmonths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrowingArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputComposition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigationMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmmain.cpp
)
