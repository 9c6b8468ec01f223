# Run by CPack on the staged files before it packs them: strips every ELF file the way Debian's
# dh_strip does, which also drops the compiler's .comment and .note sections that CPack's own
# stripping keeps.
file(GLOB_RECURSE staged LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(file IN LISTS staged)
    if(IS_SYMLINK "${file}")
        continue()
    endif()
    file(READ "${file}" magic LIMIT 4 HEX)
    if(magic STREQUAL "7f454c46")
        execute_process(COMMAND "${CPACK_BRIXOTAL_STRIP}" --remove-section=.comment
                        --remove-section=.note "${file}"
                COMMAND_ERROR_IS_FATAL ANY)
    endif()
endforeach()
