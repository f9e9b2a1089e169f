# Tests of src/ui: what the windows share.
larkpage_add_gui_test(tst_lazyiconstyle SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_lazyiconstyle.cpp)
