# The search window and how it shows what it found.
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/SearchHitDelegate.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SearchResultModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmsameday.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmsearch.cpp
)
