# Files of src/export: the diary of a range leaving the window. Reading the range and the text
# files need no widget; the book layout draws with QtGui's painter and text layout, which the
# print and PDF devices take, so it is in the GUI library.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DiaryRange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextExport.cpp
)
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DiaryBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfExport.cpp
)
