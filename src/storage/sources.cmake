# Files of src/storage: core files need no widget.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DateKey.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DayVersions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryStore.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JetFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonthDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonthFileName.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonthFileStamp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonthFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonthLocks.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RowCopy.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteDatabase.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteFailure.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteImage.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteStatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteTransaction.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SqliteValueSizes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/VersionFile.cpp
)
