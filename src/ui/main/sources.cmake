# The main window, the grid fill, date navigation, templates and the entry font. The logic that
# needs no widget is in the core.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DateSteps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DayGridModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DraftRecovery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DraftWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryDraft.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontSetting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecoveryFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateFile.cpp
)
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ClickableLabel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DayCell.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DayGridView.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DraftKeeper.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawmarks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/drawmonths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GrowingArea.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InputComposition.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NavigationMenu.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmmain.cpp
)
