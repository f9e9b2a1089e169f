# Tests of src/ui/export.
larkpage_add_gui_test(tst_frmmain_takeout SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmmain_takeout.cpp ${MAINWINDOW_FIXTURE})
larkpage_add_gui_test(tst_pdfexport SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pdfexport.cpp)
