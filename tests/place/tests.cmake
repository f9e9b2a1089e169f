# Tests of src/place.
larkpage_add_test(tst_windowplacement SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_windowplacement.cpp)
