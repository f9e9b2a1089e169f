# larkpage-jetread, the helper that reads the Windows edition's Jet month files with mdbtools'
# library. It runs as a child process of the diary (src/jet/JetReader), so the library and what a
# file does to it stay out of the diary's own process; installed beside the program.
pkg_check_modules(LIBMDB REQUIRED IMPORTED_TARGET libmdb)
add_library(larkpage_jetdump STATIC ${CMAKE_CURRENT_LIST_DIR}/JetDump.cpp)
target_link_libraries(larkpage_jetdump PUBLIC PkgConfig::LIBMDB)
add_executable(larkpage-jetread ${CMAKE_CURRENT_LIST_DIR}/main.cpp)
target_link_libraries(larkpage-jetread PRIVATE larkpage_jetdump)
# Beside the program in the build folder as where it is installed, so both find it alike.
set_target_properties(larkpage-jetread PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
install(TARGETS larkpage-jetread RUNTIME DESTINATION .)
