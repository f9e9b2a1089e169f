# Tests of src/storage.
larkpage_add_test(tst_datekey SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_datekey.cpp)
larkpage_add_test(tst_sqlitedatabase SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sqlitedatabase.cpp)
larkpage_add_test(tst_monthfiles SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_monthfiles.cpp)
larkpage_add_test(tst_entrystore SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_entrystore.cpp)
larkpage_add_test(tst_dayversions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dayversions.cpp)
larkpage_add_test(tst_sqlitefailure SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sqlitefailure.cpp)
