# The diary's own texts and files: the entry's text, templates, recovery files, the entry draft
# with its writer thread and its recovery at start-up, the entry font's setting and choice, and
# the files the program keeps for itself. No widgets.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/DraftRecovery.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DraftWriter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryDraft.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EntryText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontChoice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontSetting.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ProgramFiles.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RecoveryFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TemplateFile.cpp
)
