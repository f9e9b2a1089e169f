# Tests of src/ui/import.
larkpage_add_gui_test(tst_frmmain_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmmain_import.cpp ${MAINWINDOW_FIXTURE})
