# Taking in another diary: reading each kind of source into rows of our own month files, and
# bringing them in by the restore's merge. No widgets.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/AlmanahReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiaryImport.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ImportedDiary.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LifeographReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MonthRowsReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramFolderReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RedNotebookReader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextFolderReader.cpp
)
