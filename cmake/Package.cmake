# `cpack -G DEB` in a build folder makes the Debian package. Its dependencies come from
# dpkg-shlibdeps reading the program, so they follow what it really links.

set(CPACK_PACKAGE_NAME brixotal)
set(CPACK_PACKAGE_VENDOR "Brixotal developers")
set(CPACK_PACKAGE_CONTACT "Brixotal developers <brixotal@users.noreply.github.com>"
        CACHE STRING "Maintainer of the package: name and e-mail")
set(CPACK_PACKAGE_HOMEPAGE_URL https://github.com/brixotal/brixotal)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "brick game with a ball and a paddle, in Ukrainian")
# The extended description, its lines kept under 80 columns as Debian asks.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
        "Brixotal is a small brick game in a single window with a Ukrainian\n"
        "interface. Move the paddle with the mouse and keep the ball in play:\n"
        "every brick the ball knocks out scores a point, eighteen bricks make a\n"
        "level and three balls make a game.\n"
        "\n"
        "Choose an easy or a hard ball speed, pause and continue, relaunch a lost\n"
        "ball and go on to the next level, where the bricks are scattered at\n"
        "random.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# Stripped as Debian strips, by a script run on the staged files (CPack's own stripping keeps
# sections that Debian drops).
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/Strip.cmake)
set(CPACK_BRIXOTAL_STRIP ${CMAKE_STRIP})

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its platform plugins (the X11 one among them) at run time, so dpkg-shlibdeps cannot
# see them; libqt6gui6 only recommends them, and without one the window cannot open.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
# On a Wayland desktop the window opens through XWayland, where it keeps its place, its frame and
# the held pointer; the native Wayland platform serves only a desktop without XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS xwayland)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Folders that the staging makes get Debian's mode whatever the builder's umask (0002 would give
# 0775). The archives' own times and the packed files' times come from SOURCE_DATE_EPOCH.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
        OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

include(CPack)
