# Tests of src/ui/init.
larkpage_add_gui_test(tst_frminit SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frminit.cpp)
