# Start-up's conversion of 20 years of the Windows edition's Jet month files, beside mdb-export
# reading the same rows.
larkpage_add_bench(bench_jetconvert SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_jetconvert.cpp)
target_link_libraries(bench_jetconvert PRIVATE larkpage_jetfixture)
target_compile_definitions(bench_jetconvert PRIVATE
  LARKPAGE_JETREAD="$<TARGET_FILE:larkpage-jetread>")
add_dependencies(bench_jetconvert larkpage-jetread)
