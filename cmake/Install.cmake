# What `cmake --install` puts under the prefix: the game, and on Linux and the BSDs what a desktop
# needs to offer it (launcher entry, icon theme, AppStream metadata, manual page, copyright and
# changelog). Every path is relative to the prefix, so any prefix and DESTDIR work.

include(${PROJECT_SOURCE_DIR}/packaging/Identity.cmake)

if(NOT BRIXOTAL_UI)
    return()
endif()

# The icon tool writes and checks the committed icons; the game does not need it.
if(BUILD_TESTING)
    add_subdirectory(packaging)
endif()

install(TARGETS brixotal RUNTIME DESTINATION ${BRIXOTAL_BINDIR} BUNDLE DESTINATION .)

if(NOT UNIX OR APPLE)
    return()
endif()

set(brixotal_packaging ${PROJECT_SOURCE_DIR}/packaging)

install(FILES ${brixotal_packaging}/${BRIXOTAL_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${brixotal_packaging}/${BRIXOTAL_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

foreach(size IN LISTS BRIXOTAL_ICON_SIZES)
    install(FILES ${brixotal_packaging}/icons/brixotal-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${BRIXOTAL_APP_ID}.png)
endforeach()
install(FILES ${brixotal_packaging}/icons/brixotal.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${BRIXOTAL_APP_ID}.svg)

# The manual page and the changelog are installed compressed, without a name or time stamp in
# the gzip header so that two builds give the same bytes.
find_program(GZIP_EXECUTABLE gzip REQUIRED)
set(brixotal_gzipped)
foreach(file brixotal.6 changelog)
    set(out ${CMAKE_BINARY_DIR}/packaging/${file}.gz)
    add_custom_command(OUTPUT ${out}
            COMMAND ${GZIP_EXECUTABLE} -9n < ${brixotal_packaging}/${file} > ${out}
            DEPENDS ${brixotal_packaging}/${file}
            COMMENT "Compressing ${file}")
    list(APPEND brixotal_gzipped ${out})
endforeach()
add_custom_target(brixotal_gzipped ALL DEPENDS ${brixotal_gzipped})

install(FILES ${CMAKE_BINARY_DIR}/packaging/brixotal.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${brixotal_packaging}/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
