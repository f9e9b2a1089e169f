# Tests of src/ui/search.
larkpage_add_gui_test(tst_frmsearch SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmsearch.cpp ${MAINWINDOW_FIXTURE})
larkpage_add_gui_test(tst_frmsameday SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmsameday.cpp ${MAINWINDOW_FIXTURE})
