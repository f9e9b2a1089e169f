# Tests of src/program.
larkpage_add_gui_test(tst_main SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main.cpp)
# The real start-up, checked from inside the running program: what ties it to its menu entry.
larkpage_add_gui_test(tst_program SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_program.cpp)
target_compile_definitions(tst_program PRIVATE
  LARKPAGE_DESKTOP_ENTRY_TEMPLATE="${LARKPAGE_HOST_DRIVE}${PROJECT_SOURCE_DIR}/data/larkpage.desktop.in")
