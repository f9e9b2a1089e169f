# Tests of src/backup.
larkpage_add_test(tst_backupwriter SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_backupwriter.cpp)
larkpage_add_test(tst_restore SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_restore.cpp)
larkpage_add_test(tst_autobackup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_autobackup.cpp)
