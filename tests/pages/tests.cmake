# Tests of src/pages.
larkpage_add_test(tst_pagemerge SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagemerge.cpp)
