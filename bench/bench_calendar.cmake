# The month data component's fill with the calendar notes in the tooltips.
larkpage_add_bench(bench_calendar SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_calendar.cpp)
