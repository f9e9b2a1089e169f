# The versions, backup and restore commands with their dialogs, and the backups' passwords.
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/BackupCommands.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackupPasswords.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmrestore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmversions.cpp
)
