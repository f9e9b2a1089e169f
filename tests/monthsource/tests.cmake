# Tests of src/monthsource.
larkpage_add_test(tst_monthsource SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_monthsource.cpp)
larkpage_add_test(tst_japaneseholidays SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_japaneseholidays.cpp)
larkpage_add_test(tst_dayheading SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_dayheading.cpp)
larkpage_add_test(tst_seasonaldays SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_seasonaldays.cpp)
larkpage_add_test(tst_datesteps SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_datesteps.cpp)
larkpage_add_test(tst_daygridmodel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_daygridmodel.cpp)
