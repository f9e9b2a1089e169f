# Tests of src/platform.
larkpage_add_test(tst_textcodec SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_textcodec.cpp)
larkpage_add_test(tst_currentfolder SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_currentfolder.cpp)
larkpage_add_test(tst_drives SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_drives.cpp)
larkpage_add_test(tst_instancelock SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_instancelock.cpp)
if(WIN32)
  # The lock's other holder where there is no flock(1).
  add_executable(instancelock_holder ${CMAKE_CURRENT_LIST_DIR}/instancelock_holder.cpp)
  target_link_libraries(instancelock_holder PRIVATE larkpage_core)
  target_compile_definitions(tst_instancelock PRIVATE
    INSTANCELOCK_HOLDER="${LARKPAGE_HOST_DRIVE}$<TARGET_FILE:instancelock_holder>")
  add_dependencies(tst_instancelock instancelock_holder)
endif()
larkpage_add_test(tst_atomicfile SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_atomicfile.cpp)
larkpage_add_test(tst_instancechannel SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_instancechannel.cpp)
# Qt's own local socket as the peer a client of the channel would be.
target_link_libraries(tst_instancechannel PRIVATE Qt6::Network)
# POSIX signals; on Windows the console's requests in their place (support/EndRequests.h).
larkpage_add_test(tst_terminationsignals SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_terminationsignals.cpp)
larkpage_add_test(tst_filestatus SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_filestatus.cpp)
larkpage_add_test(tst_systempaths SOURCES ${CMAKE_CURRENT_LIST_DIR}/tst_systempaths.cpp)
