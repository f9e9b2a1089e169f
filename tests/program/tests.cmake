# Tests of src/program.
larkpage_add_gui_test(tst_main SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main.cpp)
