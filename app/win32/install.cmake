# What the installer and the zip hold: project1.exe alone, at the top of the install folder.
install(TARGETS project1 RUNTIME DESTINATION .)
