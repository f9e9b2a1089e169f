# Tests of src/pages.
larkpage_add_test(tst_pagemerge SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagemerge.cpp)
larkpage_add_test(tst_recententries SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_recententries.cpp)
larkpage_add_test(tst_changedfilescan SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_changedfilescan.cpp)
larkpage_add_test(tst_historypagewriter SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_historypagewriter.cpp)
