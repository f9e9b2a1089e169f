# Tests of src/app.
larkpage_add_test(tst_ini SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ini.cpp)
larkpage_add_test(tst_frminit SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frminit.cpp)
larkpage_add_test(tst_main SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main.cpp)
