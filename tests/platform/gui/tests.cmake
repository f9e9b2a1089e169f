# Tests of src/platform/gui.
larkpage_add_gui_test(tst_fontfaces SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fontfaces.cpp)
larkpage_add_gui_test(tst_fontsystemwarmup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fontsystemwarmup.cpp)
larkpage_add_gui_test(tst_desktopsystemactions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_desktopsystemactions.cpp)
larkpage_add_gui_test(tst_fontnametable SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fontnametable.cpp)
