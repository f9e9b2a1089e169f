# Tests of src/app.
larkpage_add_test(tst_ini SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_ini.cpp)
larkpage_add_test(tst_settingskeys SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_settingskeys.cpp)
