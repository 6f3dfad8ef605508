# What the installer and the zip hold: project1.exe at the top of the install folder.
install(TARGETS project1 RUNTIME DESTINATION .)
# The digit font is compiled into the program; its licence travels beside it.
install(FILES ${PROJECT1_DIGIT_FONT_LICENSE} DESTINATION . RENAME digit-font-LICENSE.txt)
