# Day switch (save with compaction, then load) against a bare SQLite upsert, and the recent
# entries collector over twenty years of month files.
larkpage_add_bench(bench_storage SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_storage.cpp)
