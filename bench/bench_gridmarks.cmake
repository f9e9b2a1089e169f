# The grid fill with the entry marks against the same fill without them.
larkpage_add_bench(bench_gridmarks SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_gridmarks.cpp)
