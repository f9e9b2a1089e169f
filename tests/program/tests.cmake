# Tests of src/program.
larkpage_add_gui_test(tst_main SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_main.cpp)
# The real start-up, checked from inside the running program: what ties it to its menu entry.
larkpage_add_gui_test(tst_program SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_program.cpp)
target_compile_definitions(tst_program PRIVATE
  LARKPAGE_DESKTOP_ENTRY_TEMPLATE="${LARKPAGE_HOST_DRIVE}${PROJECT_SOURCE_DIR}/data/larkpage.desktop.in")
# A second start in a process of its own, against a copy running in the test.
add_executable(second_start_child ${CMAKE_CURRENT_LIST_DIR}/second_start_child.cpp)
target_link_libraries(second_start_child PRIVATE larkpage_program)
larkpage_add_gui_test(tst_secondstart SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_secondstart.cpp)
# A copy that listens and never answers, made with Qt's own local server.
target_link_libraries(tst_secondstart PRIVATE Qt6::Network)
target_compile_definitions(tst_secondstart PRIVATE
  LARKPAGE_SECOND_START="${LARKPAGE_HOST_DRIVE}$<TARGET_FILE:second_start_child>")
add_dependencies(tst_secondstart second_start_child)
# The typing kill test: the real program typing into today's entry, killed or asked to end.
add_executable(typing_crash_child ${CMAKE_CURRENT_LIST_DIR}/typing_crash_child.cpp)
target_link_libraries(typing_crash_child PRIVATE larkpage_program Qt6::Test)
# Both end the program as the system asks it to: POSIX signals; on Windows a session's end and
# taskkill's close as window messages, and the console's events (support/EndRequests.h).
larkpage_add_gui_test(tst_typingcrash SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_typingcrash.cpp)
target_compile_definitions(tst_typingcrash PRIVATE TYPING_CRASH_CHILD="${LARKPAGE_HOST_DRIVE}$<TARGET_FILE:typing_crash_child>")
add_dependencies(tst_typingcrash typing_crash_child)
# The end the system asks for: signals, the session manager (on Windows its window messages)
# and the console's events, on the main window.
larkpage_add_gui_test(tst_sessionend SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_sessionend.cpp ${MAINWINDOW_FIXTURE})
if(WIN32)
  # Windows tells a windowed program of a session's end by window messages, which only the
  # Windows platform's windows get.
  set_property(TEST tst_sessionend APPEND PROPERTY ENVIRONMENT QT_QPA_PLATFORM=windows)
endif()
