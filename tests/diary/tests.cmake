# Tests of src/diary.
larkpage_add_test(tst_fontsetting SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fontsetting.cpp)
larkpage_add_test(tst_templatefile SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_templatefile.cpp)
larkpage_add_test(tst_recoveryfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_recoveryfile.cpp)
larkpage_add_test(tst_entrydraft SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_entrydraft.cpp)
