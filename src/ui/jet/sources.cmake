# Start-up's conversion of the Windows edition's Jet month files, with its progress dialog.
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/JetStartupConversion.cpp
)
