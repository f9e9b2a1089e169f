# Tests of src/import. The peers' test diaries are in data/, made by the scripts beside them.
larkpage_add_test(tst_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_import.cpp)
target_compile_definitions(tst_import PRIVATE
  IMPORT_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
