# What the installer and the zip hold: project1.exe at the top of the install folder.
install(TARGETS project1 RUNTIME DESTINATION .)
# The printed digits are bitmaps made from the bundled face; its licence travels beside them.
install(FILES ${PROJECT1_ASSETS}/fonts/LICENSE.txt DESTINATION . RENAME digit-font-LICENSE.txt)
