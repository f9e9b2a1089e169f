# Tests of src/ui/search.
larkpage_add_gui_test(tst_frmsearch SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmsearch.cpp ${MAINWINDOW_FIXTURE})
