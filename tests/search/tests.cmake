# Tests of src/search.
larkpage_add_test(tst_searchmatcher SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_searchmatcher.cpp)
larkpage_add_test(tst_diarysearch SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_diarysearch.cpp)
larkpage_add_test(tst_entrydays SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_entrydays.cpp)
larkpage_add_test(tst_samedaylist SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_samedaylist.cpp)
