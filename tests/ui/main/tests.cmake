# Tests of src/ui/main.
set(MAINWINDOW_FIXTURE ${CMAKE_CURRENT_LIST_DIR}/MainWindowFixture.cpp)
larkpage_add_test(tst_datesteps SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_datesteps.cpp)
larkpage_add_test(tst_daygridmodel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_daygridmodel.cpp)
larkpage_add_test(tst_fontsetting SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_fontsetting.cpp)
larkpage_add_test(tst_templatefile SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_templatefile.cpp)
larkpage_add_test(tst_recoveryfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_recoveryfile.cpp)
larkpage_add_test(tst_frmmain_window GUI SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmmain_window.cpp ${MAINWINDOW_FIXTURE})
