# Cross-compiling for 64-bit Windows with Debian's MinGW-w64. The -posix compilers, because Qt
# needs the POSIX thread model (std::thread, std::mutex).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The runner's header-only libraries come from Debian. Their own CMake packages name /usr/include,
# which also holds the host's C library and must never reach the cross compiler; these stand-ins
# offer each library's own folder only (through a link) and keep Debian's version check.
#   package | target | folder under /usr/include | Debian's package folder
set(brixotal_header_only
    "nlohmann_json|nlohmann_json::nlohmann_json|nlohmann|/usr/share/cmake/nlohmann_json"
    "CLI11|CLI11::CLI11|CLI|/usr/share/cmake/CLI11"
    "utf8cpp|utf8cpp|utf8cpp|/usr/lib/x86_64-linux-gnu/cmake/utf8cpp")
set(brixotal_stand_ins ${CMAKE_BINARY_DIR}/header-only)
foreach(entry IN LISTS brixotal_header_only)
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 package)
    list(GET entry 1 target)
    list(GET entry 2 folder)
    list(GET entry 3 debian)
    # utfcpp's headers are included by their own names, from inside their folder.
    if(folder STREQUAL "utf8cpp")
        set(include /usr/include/utf8cpp)
    else()
        set(include ${brixotal_stand_ins}/include)
        file(MAKE_DIRECTORY ${include})
        file(CREATE_LINK /usr/include/${folder} ${include}/${folder} SYMBOLIC)
    endif()
    file(WRITE ${brixotal_stand_ins}/${package}/${package}Config.cmake
        "if(NOT TARGET ${target})\n"
        "    add_library(${target} INTERFACE IMPORTED)\n"
        "    set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${include})\n"
        "endif()\n")
    file(WRITE ${brixotal_stand_ins}/${package}/${package}ConfigVersion.cmake
        "include(${debian}/${package}ConfigVersion.cmake)\n")
    set(${package}_DIR ${brixotal_stand_ins}/${package} CACHE PATH "" FORCE)
endforeach()
