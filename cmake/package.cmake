# `cpack` (in the build folder) packages what `cmake --install` installs: a Debian package on
# Linux, an NSIS installer and a portable zip on Windows.
set(CPACK_PACKAGE_NAME project1)
set(CPACK_PACKAGE_VENDOR "${PROJECT1_PUBLISHER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# The .deb's extended description: lines of at most 80 characters, as Debian's tools show it.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "A small desktop program that draws EAN-8 and EAN-13 barcode symbols on screen."
    "Choose the symbology, type the 7 or 12 data digits and press Draw: the program"
    "works out the check digit and paints the whole symbol, guard bars and printed"
    "digits included. Input that is not right is answered with a message; the"
    "program reads and writes no files.")
# Every archive cpack makes, and the files in it, dated with the build's time (cmake/dates.cmake).
set(CPACK_PROJECT1_SOURCE_DATE_EPOCH "${PROJECT1_SOURCE_DATE_EPOCH}")
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/dates.cmake)
# The folders of every package readable by all, whatever the umask of the build
# (cmake/folder-modes.cmake).
set(project1_folder_modes ${PROJECT_SOURCE_DIR}/cmake/folder-modes.cmake)
# The licence page of the installer.
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT1_LICENSE})
if(WIN32)
    set(CPACK_GENERATOR NSIS ZIP)
    set(CPACK_PACKAGE_FILE_NAME project1-${PROJECT_VERSION}-win64)
    set(CPACK_PACKAGE_INSTALL_DIRECTORY project1)
    # The installer's script is our own (cmake/nsis/NSIS.template.in): it installs for the
    # current user without asking for rights, for every user with /AllUsers, and waits for a
    # running project1 to end. It reads the settings below.
    set(CPACK_MODULE_PATH ${PROJECT_SOURCE_DIR}/cmake/nsis)
    # A 64-bit installer for the 64-bit program: it installs into the 64-bit Program Files and
    # registers itself in the 64-bit registry, and runs where no 32-bit layer is installed.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
    # The program's icon for the installer and the uninstaller too.
    set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/app/icons/project1.ico")
    set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/app/icons/project1.ico")
    set(CPACK_PROJECT1_RUNNING_MUTEX "${PROJECT1_RUNNING_MUTEX}")
    set(CPACK_PROJECT1_PUBLISHER "${PROJECT1_PUBLISHER}")
    set(CPACK_PROJECT1_COPYRIGHT "${PROJECT1_COPYRIGHT}")
    set(CPACK_PROJECT1_HOMEPAGE "${PROJECT1_HOMEPAGE}")
    list(APPEND CPACK_PRE_BUILD_SCRIPTS ${project1_folder_modes})
    # The zip's entries owned by no one in particular (cmake/zip-owners.cmake).
    list(APPEND CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/zip-owners.cmake)
    include(CPack)
    return()
endif()

set(CPACK_GENERATOR DEB)
# Debian ships programs stripped (cmake/strip.cmake); the debug information of a RelWithDebInfo
# build stays in the build folder's program.
set(CPACK_PROJECT1_STRIP "${CMAKE_STRIP}")
list(APPEND CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/strip.cmake)
# The members of the .deb as dpkg-deb writes them, whatever the umask of the build
# (cmake/deb-modes.cmake).
list(APPEND CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/deb-modes.cmake)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
if(PROJECT1_HOMEPAGE)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT1_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PROJECT1_CONTACT}")
# The Qt libraries the program links, found by dpkg-shlibdeps. Qt asks fontconfig for its
# interface font at run time, so dpkg-shlibdeps cannot see it and it is named here. The picture's
# digits need no font package: they are a glyph table inside the program (barcode/glyphs.h).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface font of the window, its instructions and its message boxes: a proportional sans
# face. On a minimal system without one, fontconfig hands Qt a monospaced face (Liberation
# Mono) and the instructions no longer fit their box.
set(project1_interface_font_depends "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${project1_interface_font_depends}")
# Qt's own Wayland plugin, for running natively in a Wayland session rather than through Xwayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
list(APPEND CPACK_PRE_BUILD_SCRIPTS ${project1_folder_modes})
include(CPack)
