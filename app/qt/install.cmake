# What `cmake --install` and the .deb put on the system: the program, its desktop entry, its icon
# in every size of the hicolor theme, the AppStream metainfo that software centres show, and the
# licence of the digit font compiled into the program.
configure_file(${PROJECT1_ASSETS}/desktop/project1.desktop.in ${PROJECT1_APP_ID}.desktop @ONLY)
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
# The printed digits are bitmaps made from the bundled face; its licence goes with them.
install(FILES ${PROJECT1_ASSETS}/fonts/LICENSE.txt DESTINATION ${CMAKE_INSTALL_DOCDIR}
    RENAME digit-font-LICENSE.txt)
