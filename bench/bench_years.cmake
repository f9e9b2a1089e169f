# Start-up, day switch, search and peak memory on diaries of 1, 5, 20 and 50 years, one table.
larkpage_add_bench(bench_years SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_years.cpp)
target_link_libraries(bench_years PRIVATE Qt6::Test)
target_compile_definitions(bench_years PRIVATE LARKPAGE_BIN="$<TARGET_FILE:larkpage_startup_probe>")
add_dependencies(bench_years larkpage_startup_probe)
