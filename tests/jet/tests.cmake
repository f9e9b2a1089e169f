# Tests of src/jet and the helper larkpage-jetread (src/jetread): they run the helper built
# beside the program and month files made by the fixture maker (tools/jetfixture).
foreach(name tst_jetreader tst_jetconversion)
  larkpage_add_test(${name} SOURCES ${CMAKE_CURRENT_LIST_DIR}/${name}.cpp)
  target_link_libraries(${name} PRIVATE larkpage_jetfixture)
  target_compile_definitions(${name} PRIVATE
    LARKPAGE_JETREAD="$<TARGET_FILE:larkpage-jetread>"
    LARKPAGE_TESTDATA_JET="${PROJECT_SOURCE_DIR}/../shared/testdata/jet"
    LARKPAGE_TESTS_JET_DATA="${CMAKE_CURRENT_LIST_DIR}/data")
  add_dependencies(${name} larkpage-jetread)
endforeach()
# A stand-in helper that ends the ways a broken one does (hangs, crashes, floods its output).
add_executable(fake_jetread ${CMAKE_CURRENT_LIST_DIR}/fake_jetread.cpp)
target_compile_definitions(tst_jetreader PRIVATE LARKPAGE_FAKE_JETREAD="$<TARGET_FILE:fake_jetread>")
add_dependencies(tst_jetreader fake_jetread)
larkpage_add_gui_test(tst_jetstartup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_jetstartup.cpp)
target_link_libraries(tst_jetstartup PRIVATE larkpage_jetfixture)
target_compile_definitions(tst_jetstartup PRIVATE LARKPAGE_JETREAD="$<TARGET_FILE:larkpage-jetread>")
add_dependencies(tst_jetstartup larkpage-jetread)

# The fixture maker's files read by mdbtools' own tools and by mdb-reader (npm). The maker is
# run as the build's programs are (under Wine for the Windows build).
add_test(NAME check_jet_fixture
  COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/check-jet-fixture.sh ${CMAKE_BINARY_DIR}
    ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:larkpage_jetfixture_tool>)
set_tests_properties(check_jet_fixture PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)

if(LARKPAGE_SANITIZE)
  # A fault in the helper under AddressSanitizer ends it by a signal, as it would without the
  # sanitizer, so the reader sees it as the crash it is (and the file's failure says so).
  foreach(name tst_jetreader tst_jetconversion tst_jetstartup)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT
      "ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:strict_init_order=1")
  endforeach()
endif()
