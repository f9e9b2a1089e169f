# Day switch (save with compaction, then load) against a bare SQLite upsert, and the recent
# entries collector over twenty years of month files.
larkpage_add_bench(bench_storage SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_storage.cpp)
# The day switch on the main window, click to repaint, against a bare Qt text box swapping the
# same texts; a switch between entries of 1 MB and a paste of 1 MB.
larkpage_add_bench(bench_dayswitch SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_dayswitch.cpp)
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(bench_dayswitch PRIVATE Qt6::Test)
