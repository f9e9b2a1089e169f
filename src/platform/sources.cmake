# The platform stand-ins: every call the program makes to the system goes through here.
list(APPEND LARKPAGE_CORE_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ProgramFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AtomicFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ChildProcess.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Clock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CurrentFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopAssociations.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiskOps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DiskSpace.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileIdentity.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileStatus.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FileTimes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FolderListing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstanceChannel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/InstanceLock.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Drives.cpp
  ${CMAKE_CURRENT_LIST_DIR}/NormalFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemFolders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerminationSignals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextCodec.cpp
)
if(WIN32)
  list(APPEND LARKPAGE_CORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/WindowsRegistry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellFolders.cpp)
endif()
# The ones that need Qt's GUI module (FontFaces makes QFonts).
list(APPEND LARKPAGE_GUI_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/FontFaces.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontFamilyNames.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FontSystemWarmUp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/QtDialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DesktopSystemActions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/KeychainSecretStore.cpp
)
