# The platform services of the forms' library: fonts (FontFaces makes QFonts; the Japanese names
# come from fontconfig, on Windows from the fonts' name tables (FontNameTable); the early read
# from fontconfig), the desktop's "Open", the dialogs' interface and the desktop's secret store.
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FontFaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontFamilyNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontNameTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontSystemWarmUp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopSystemActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeychainSecretStore.cpp
)
