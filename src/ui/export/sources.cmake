# The print, PDF and export dialogs and what runs them; the book layout, which paints with QtGui's
# painter and text layout for the print and PDF devices, and the PDF writer.
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DiaryBook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PdfExport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiaryOutputs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RangeBox.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmbook.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frmexport.cpp
)
