# Tests of src/backup.
larkpage_add_test(tst_backupwriter SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backupwriter.cpp)
larkpage_add_test(tst_restore SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_restore.cpp)
larkpage_add_test(tst_autobackup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_autobackup.cpp)
# The kill test: a child that saves, backs up and restores in a loop until it is killed.
add_executable(backup_crash_child ${CMAKE_CURRENT_LIST_DIR}/backup_crash_child.cpp)
target_link_libraries(backup_crash_child PRIVATE larkpage_core)
larkpage_guard_core(backup_crash_child)
larkpage_add_test(tst_backupcrash SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backupcrash.cpp)
target_compile_definitions(tst_backupcrash PRIVATE BACKUP_CRASH_CHILD="${LARKPAGE_HOST_DRIVE}$<TARGET_FILE:backup_crash_child>")
add_dependencies(tst_backupcrash backup_crash_child)
larkpage_add_test(tst_encryptedbackup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_encryptedbackup.cpp)
larkpage_add_test(tst_backuperror SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backuperror.cpp)
larkpage_add_test(tst_ziparchive SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ziparchive.cpp)
