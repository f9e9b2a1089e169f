# Tests of scripts/: installing for a user and removing again, on the built program.
find_program(LARKPAGE_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
add_test(NAME tst_install
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tst_install.sh ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
set_tests_properties(tst_install PROPERTIES
  ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8" TIMEOUT 300)
add_dependencies(check larkpage larkpage_icons)
# The layer check of scripts/check-layers.py, on copies of the source tree.
add_test(NAME tst_checklayers
  COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/tst_checklayers.sh ${PROJECT_SOURCE_DIR})
set_tests_properties(tst_checklayers PROPERTIES TIMEOUT 300)
