# Files of src/export: the diary of a range leaving the window, read and written as text. No
# widgets; the book layout, which paints with QtGui, is in src/ui/export.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DiaryRange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextExport.cpp
)
