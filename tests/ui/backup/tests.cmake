# Tests of src/ui/backup.
larkpage_add_gui_test(tst_frmversions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmversions.cpp ${MAINWINDOW_FIXTURE})
larkpage_add_gui_test(tst_frmmain_backup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmmain_backup.cpp ${MAINWINDOW_FIXTURE})
larkpage_add_gui_test(tst_frmmain_encryptedbackup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmmain_encryptedbackup.cpp ${MAINWINDOW_FIXTURE})
