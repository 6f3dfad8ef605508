# `cpack` (in the build folder) makes a Debian package of what `cmake --install` installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME project1)
set(CPACK_PACKAGE_VENDOR "project1 developers")
set(CPACK_PACKAGE_CONTACT "project1 developers <project1@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
set(CPACK_PACKAGE_DESCRIPTION
    "A small desktop program that draws EAN-8 and EAN-13 barcode symbols, check digit included.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${PROJECT1_HOMEPAGE}")
# The Qt libraries the program links, found by dpkg-shlibdeps. Fonts are looked up by name at run
# time, so dpkg-shlibdeps cannot see them and they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The digits printed under the bars.
set(project1_digit_font_depends "fonts-liberation")
# The interface font of the window, its instructions and its message boxes: a proportional sans
# face. On a minimal system without one, fontconfig hands Qt a monospaced face (Liberation
# Mono) and the instructions no longer fit their box.
set(project1_interface_font_depends "fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "${project1_digit_font_depends}, ${project1_interface_font_depends}")
include(CPack)
