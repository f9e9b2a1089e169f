# Taking in twenty years of daily entries from each kind of source into an empty diary, and the
# same source a second time (nothing changes).
larkpage_add_bench(bench_import SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_import.cpp)
target_link_libraries(bench_import PRIVATE yaml-cpp)
