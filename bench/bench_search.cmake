# The search over every month file against grep over the same texts, at 5, 20 and 50 years.
larkpage_add_bench(bench_search SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_search.cpp)
