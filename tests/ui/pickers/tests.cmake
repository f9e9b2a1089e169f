# Tests of src/ui/pickers.
larkpage_add_gui_test(tst_drivelist SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_drivelist.cpp)
larkpage_add_gui_test(tst_filelist SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_filelist.cpp)
larkpage_add_gui_test(tst_folderlist SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_folderlist.cpp)
