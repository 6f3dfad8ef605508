# What the installer and the zip hold: project1.exe at the top of the install folder.
install(TARGETS project1 RUNTIME DESTINATION .)
# The terms of the program and the notice of the face its printed digits are made from.
install(FILES ${PROJECT1_LICENSE} DESTINATION .)
