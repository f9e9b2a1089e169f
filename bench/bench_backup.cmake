# A day switch that keeps versions against the same switch without them; a backup of twenty
# years of daily entries against a plain "zip -r" of the same files.
larkpage_add_bench(bench_backup SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_backup.cpp)
