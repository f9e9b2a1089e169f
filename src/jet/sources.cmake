# Month files of the Windows edition (recognised by src/storage/JetFile): Jet databases read
# through the helper larkpage-jetread (src/jetread) and converted into our own month files.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/JetStream.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JetReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JetConversion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/JetCheckRecord.cpp
)
