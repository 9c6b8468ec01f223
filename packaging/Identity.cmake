# The names that the installed files and their tests share: the desktop id by which the launcher
# entry, the AppStream metadata and the icons find each other, and the program's folder.
set(BRIXOTAL_APP_ID io.github.brixotal.Brixotal)

# The sizes the icon comes in: the window's icon and the icon theme's PNGs in packaging/icons. The
# code gets them as BRIXOTAL_ICON_SIZES (ui/controls/Icon.h).
set(BRIXOTAL_ICON_SIZES 16 24 32 48 64 128 256)
list(JOIN BRIXOTAL_ICON_SIZES "," brixotal_icon_sizes_code)
function(brixotal_icon_sizes target)
    target_compile_definitions(${target} PUBLIC BRIXOTAL_ICON_SIZES=${brixotal_icon_sizes_code})
endfunction()

# Debian and its derivatives keep games in games/ (/usr/games and /usr/local/games are on their
# PATH); other systems use bin/.
if(UNIX AND NOT APPLE AND EXISTS /etc/debian_version)
    set(brixotal_default_bindir games)
else()
    set(brixotal_default_bindir ${CMAKE_INSTALL_BINDIR})
endif()
set(BRIXOTAL_BINDIR ${brixotal_default_bindir}
        CACHE STRING "Folder under the install prefix for the game's program")
