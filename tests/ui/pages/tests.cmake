# Tests of src/ui/pages.
larkpage_add_gui_test(tst_frmhtml SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmhtml.cpp)
larkpage_add_gui_test(tst_frmhistory SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_frmhistory.cpp)
larkpage_add_gui_test(tst_pagecaptions SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_pagecaptions.cpp)
