# The same day of earlier years over 50 years of daily entries: first listing and later ones.
larkpage_add_bench(bench_sameday SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_sameday.cpp)
