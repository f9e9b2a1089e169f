# Start-up to the first shown main window, against a minimal Qt program with one empty window.
# The yardstick is built from its own source and the probe alone, so it stays minimal.
add_executable(startup_minimal_window ${CMAKE_CURRENT_LIST_DIR}/startup_minimal_window.cpp)
target_link_libraries(startup_minimal_window PRIVATE larkpage_startup_probe_lib)

larkpage_add_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE Qt6::Core)
target_compile_definitions(bench_startup PRIVATE LARKPAGE_BIN="$<TARGET_FILE:larkpage_startup_probe>"
  MINIMAL_BIN="$<TARGET_FILE:startup_minimal_window>")
add_dependencies(bench_startup larkpage_startup_probe startup_minimal_window)
