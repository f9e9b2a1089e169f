# Tests of src/monthsource.
larkpage_add_test(tst_monthsource SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_monthsource.cpp)
