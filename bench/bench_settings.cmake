# Settings figures: the history dialog's extension table over a large larkpage.ini.
larkpage_add_bench(bench_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_settings.cpp)
