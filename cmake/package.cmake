# `cpack` (in the build folder) packages what `cmake --install` installs: a Debian package on
# Linux, an NSIS installer and a portable zip on Windows.
set(CPACK_PACKAGE_NAME project1)
set(CPACK_PACKAGE_VENDOR "project1 developers")
set(CPACK_PACKAGE_CONTACT "project1 developers <project1@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop program that draws EAN-8 and EAN-13 barcode symbols, check digit included.")
if(WIN32)
    set(CPACK_GENERATOR NSIS ZIP)
    set(CPACK_PACKAGE_FILE_NAME project1-${PROJECT_VERSION}-win64)
    set(CPACK_PACKAGE_INSTALL_DIRECTORY project1)
    # A 64-bit installer for the 64-bit program: it installs into the 64-bit Program Files and
    # registers itself in the 64-bit registry, and runs where no 32-bit layer is installed.
    set(CPACK_NSIS_DEFINES "Target amd64-unicode")
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_DISPLAY_NAME project1)
    set(CPACK_NSIS_PACKAGE_NAME project1)
    # A Start-menu shortcut to the program, which carries its own icon; the same icon for the
    # installer, the uninstaller and the entry in Programs and Features.
    set(CPACK_PACKAGE_EXECUTABLES project1 project1)
    set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
    set(CPACK_NSIS_INSTALLED_ICON_NAME project1.exe)
    set(CPACK_NSIS_MUI_ICON "${PROJECT_SOURCE_DIR}/app/icons/project1.ico")
    set(CPACK_NSIS_MUI_UNIICON "${PROJECT_SOURCE_DIR}/app/icons/project1.ico")
    set(CPACK_NSIS_URL_INFO_ABOUT "${PROJECT1_HOMEPAGE}")
    set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
    include(CPack)
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT1_HOMEPAGE}")
# The Qt libraries the program links, found by dpkg-shlibdeps. Fonts are looked up by name at run
# time, so dpkg-shlibdeps cannot see them and they are named here. The picture's digits need no
# font package: their face is compiled into the program (app/fonts), so fonts-liberation is no
# longer a dependency for them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The interface font of the window, its instructions and its message boxes: a proportional sans
# face. On a minimal system without one, fontconfig hands Qt a monospaced face (Liberation
# Mono) and the instructions no longer fit their box.
set(project1_interface_font_depends "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${project1_interface_font_depends}")
# Qt's own Wayland plugin, for running natively in a Wayland session rather than through Xwayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
include(CPack)
