# What `cmake --install` and the .deb put on the system: the program, its desktop entry, its icon
# in every size of the hicolor theme, the AppStream metainfo that software centres show, and the
# licence.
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
# The terms of the program and the notice of the face its printed digits are made from, as the
# copyright file Debian keeps for every package.
install(FILES ${PROJECT1_LICENSE} DESTINATION ${CMAKE_INSTALL_DOCDIR} RENAME copyright)
