# Tests of src/ui/dialogs.
larkpage_add_gui_test(tst_qtdialogs SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_qtdialogs.cpp)
larkpage_add_gui_test(tst_fontdialog SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fontdialog.cpp)
