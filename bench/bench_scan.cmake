# The changed-file scan on a site of 100,000 files in 1,000 folders, timed against find(1).
larkpage_add_bench(bench_scan SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_scan.cpp)
