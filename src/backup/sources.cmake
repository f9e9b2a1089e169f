# Files of src/backup: backups of the diary and restoring from them, and how an earlier version
# of a day is listed; core, no widget.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AutoBackup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoBackupPassword.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AutoBackupRunner.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackupContents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackupFinder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackupNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BackupWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonthImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonthRestore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VersionRow.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ZipArchive.cpp
)
