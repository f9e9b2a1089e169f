# Typing into the main window's entry box, keystroke to repaint, with the draft kept and without
# it, in alternating rounds of one run.
find_package(Qt6 REQUIRED COMPONENTS Test)
larkpage_add_bench(bench_typing SOURCES ${CMAKE_CURRENT_LIST_DIR}/bench_typing.cpp)
target_link_libraries(bench_typing PRIVATE Qt6::Test)
