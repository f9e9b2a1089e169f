# Tests of src/util.
larkpage_add_test(tst_cpath SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_cpath.cpp)
larkpage_add_gui_test(tst_failurekind SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_failurekind.cpp)
larkpage_add_test(tst_textrules SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_textrules.cpp)
