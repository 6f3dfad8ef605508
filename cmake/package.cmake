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
# The Qt libraries the program links, found by dpkg-shlibdeps. The picture's digits need no font
# package: their face is compiled into the program (app/fonts), so fonts-liberation is no longer
# a dependency for them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
