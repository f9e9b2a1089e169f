# The real dialogs behind the dialogs' interface: message boxes, file dialogs, the font dialog and
# the backups' password dialog.
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FontDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PasswordDialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtDialogs.cpp
)
