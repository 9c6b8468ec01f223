# Strict warnings for our own targets; third-party and Qt headers come in as system headers.
function(brixotal_warnings target)
    if(MSVC)
        target_compile_options(${target} PRIVATE /W4 /permissive- /utf-8)
        if(BRIXOTAL_WERROR)
            target_compile_options(${target} PRIVATE /WX)
        endif()
        return()
    endif()
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
        -Wnon-virtual-dtor -Woverloaded-virtual -Wzero-as-null-pointer-constant
        -Wnull-dereference -Wdouble-promotion -Wformat=2 -Wcast-qual)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wduplicated-cond -Wlogical-op -Wuseless-cast)
    endif()
    if(BRIXOTAL_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
