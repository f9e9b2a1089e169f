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
# Outside Windows, libzip is loaded on first use, by the name its library gives itself (SONAME),
# so that every start does not load it and the cryptography library it needs.
if(NOT WIN32)
  find_library(LARKPAGE_LIBZIP_FILE zip HINTS ${LIBZIP_LIBRARY_DIRS} REQUIRED)
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${LARKPAGE_LIBZIP_FILE} OUTPUT_VARIABLE zip_headers
    RESULT_VARIABLE zip_result)
  string(REGEX MATCH "SONAME +([^ \n]+)" zip_soname "${zip_headers}")
  if(NOT zip_result EQUAL 0 OR NOT CMAKE_MATCH_1)
    message(FATAL_ERROR "cannot read the SONAME of ${LARKPAGE_LIBZIP_FILE}")
  endif()
  list(APPEND LARKPAGE_CORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/ZipLibraryLoader.cpp)
  set_source_files_properties(${CMAKE_CURRENT_LIST_DIR}/ZipLibraryLoader.cpp PROPERTIES
    COMPILE_DEFINITIONS LARKPAGE_LIBZIP_SONAME="${CMAKE_MATCH_1}")
endif()
