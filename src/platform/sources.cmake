# The platform stand-ins: every call the program makes to the system goes through here. No
# widgets; the services that need Qt's GUI module are in src/platform/gui.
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
  ${CMAKE_CURRENT_LIST_DIR}/SystemInfoTool.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SystemPaths.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TerminationSignals.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TextCodec.cpp
)
if(WIN32)
  list(APPEND LARKPAGE_CORE_SOURCES ${CMAKE_CURRENT_LIST_DIR}/WindowsRegistry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShellFolders.cpp)
endif()
