# Tests of src/import. The peers' test diaries are in data/: RedNotebook's written by RedNotebook's
# own storage code and Almanah's by its schema (the scripts beside them), Lifeograph's the example
# diary Lifeograph 2.0.3 ships in Debian's package.
larkpage_add_test(tst_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_import.cpp)
target_compile_definitions(tst_import PRIVATE
  IMPORT_TEST_DATA="${CMAKE_CURRENT_LIST_DIR}/data"
  LARKPAGE_JETREAD="$<TARGET_FILE:larkpage-jetread>")
# Month files of the Windows edition, made by the fixture maker and read by the Jet helper.
target_link_libraries(tst_import PRIVATE larkpage_jetfixture)
add_dependencies(tst_import larkpage-jetread)
