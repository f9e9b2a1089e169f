# The folder dialog "ぽるかは、どこ？".
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/frminit.cpp
)
