# What `cmake --install` and the .deb put on the system: the program, its manual page, its desktop
# entry, its icon in every size of the hicolor theme, the AppStream metainfo that software
# centres show, the changelog and the licence.
configure_file(${PROJECT1_ASSETS}/desktop/project1.desktop.in ${PROJECT1_APP_ID}.desktop @ONLY)
# The metainfo names a homepage and shows screenshots only where the project has a web address.
set(PROJECT1_METAINFO_WEB "")
if(PROJECT1_HOMEPAGE)
    configure_file(${PROJECT1_ASSETS}/desktop/project1.metainfo-web.xml.in metainfo-web.xml @ONLY)
    file(READ ${CMAKE_CURRENT_BINARY_DIR}/metainfo-web.xml PROJECT1_METAINFO_WEB)
endif()
configure_file(${PROJECT1_ASSETS}/desktop/project1.metainfo.xml.in ${PROJECT1_APP_ID}.metainfo.xml @ONLY)

install(TARGETS project1 RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PROJECT1_APP_ID}.desktop
    DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${PROJECT1_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS PROJECT1_ICON_SIZES)
    install(FILES ${PROJECT1_ASSETS}/icons/project1-${size}.png
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
        RENAME ${PROJECT1_APP_ID}.png)
endforeach()
install(FILES ${PROJECT1_ASSETS}/icons/project1.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${PROJECT1_APP_ID}.svg)
# Compresses `file` of this build folder into file.gz at build time, as Debian's tools compress
# documentation: at the highest level, with no name or time stamp in the gzip header, so that
# the result depends on the text alone.
function(project1_gzip file)
    add_custom_command(OUTPUT ${file}.gz
        COMMAND gzip -9nkf ${file}
        DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/${file}
        COMMENT "Compressing ${file}")
    add_custom_target(project1_gzip_${file} ALL DEPENDS ${file}.gz)
endfunction()
# The changelog Debian keeps for every package, made from NEWS.
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/changelog.new "${PROJECT1_CHANGELOG}")
configure_file(${CMAKE_CURRENT_BINARY_DIR}/changelog.new changelog COPYONLY)
project1_gzip(changelog)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The manual page, project1(1).
configure_file(${PROJECT1_ASSETS}/desktop/project1.1.in project1.1 @ONLY)
project1_gzip(project1.1)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/project1.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The terms of the program and the notice of the face its printed digits are made from, as the
# copyright file Debian keeps for every package, in its machine-readable form.
include(${PROJECT_SOURCE_DIR}/cmake/copyright.cmake)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR})
