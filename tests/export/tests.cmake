# Tests of src/export.
larkpage_add_test(tst_textexport SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_textexport.cpp)
larkpage_add_test(tst_diaryrange SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_diaryrange.cpp)
