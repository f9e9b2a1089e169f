# Tests of src/ui/about.
larkpage_add_gui_test(tst_frmabout SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmabout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FakeRegistry.h)
