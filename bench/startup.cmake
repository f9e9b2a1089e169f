# Start-up to the first shown main window, against a minimal Qt program with one empty window,
# one with a single Japanese label, and a plain replica of the main window's widget tree. The
# yardsticks are built from their own sources and the probe alone, so they stay minimal.
add_executable(startup_minimal_window ${CMAKE_CURRENT_LIST_DIR}/startup_minimal_window.cpp)
target_link_libraries(startup_minimal_window PRIVATE larkpage_startup_probe_lib)
add_executable(startup_japanese_label ${CMAKE_CURRENT_LIST_DIR}/startup_japanese_label.cpp)
target_link_libraries(startup_japanese_label PRIVATE larkpage_startup_probe_lib)
add_executable(startup_replica ${CMAKE_CURRENT_LIST_DIR}/startup_replica.cpp)
target_link_libraries(startup_replica PRIVATE larkpage_startup_probe_lib)

larkpage_add_bench(bench_startup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
target_link_libraries(bench_startup PRIVATE Qt6::Core)
target_compile_definitions(bench_startup PRIVATE LARKPAGE_BIN="$<TARGET_FILE:larkpage_startup_probe>"
  MINIMAL_BIN="$<TARGET_FILE:startup_minimal_window>"
  LABEL_BIN="$<TARGET_FILE:startup_japanese_label>"
  REPLICA_BIN="$<TARGET_FILE:startup_replica>")
add_dependencies(bench_startup larkpage_startup_probe startup_minimal_window
  startup_japanese_label startup_replica)
