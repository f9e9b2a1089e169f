# Tests of src/platform/gui.
larkpage_add_gui_test(tst_fontfaces SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fontfaces.cpp)
larkpage_add_gui_test(tst_fontsystemwarmup SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fontsystemwarmup.cpp)
larkpage_add_gui_test(tst_desktopsystemactions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_desktopsystemactions.cpp)
larkpage_add_gui_test(tst_fontnametable SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fontnametable.cpp)
if(WIN32)
  # The program the opener test registers for a file type of its own.
  add_executable(open_recorder ${CMAKE_CURRENT_LIST_DIR}/open_recorder.cpp)
  target_link_libraries(open_recorder PRIVATE Qt6::Core)
  target_compile_definitions(tst_desktopsystemactions PRIVATE
    OPEN_RECORDER="${LARKPAGE_HOST_DRIVE}$<TARGET_FILE:open_recorder>")
  add_dependencies(tst_desktopsystemactions open_recorder)
endif()
