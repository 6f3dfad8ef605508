# Run by cpack once it has made the .deb: cpack writes the package's members (debian-binary and
# the control and data archives) with the modes its umask gives them, and dpkg-deb always with
# 100644; so each member's mode is set to that, and the package is the same bytes whatever the
# umask of its build. A member's header is 60 characters: its mode at 40, 8 long, its size at 48,
# 10 long; members start at even offsets after the 8 of "!<arch>\n".
cmake_policy(VERSION 3.25)
set(mode_file ${CPACK_TOPLEVEL_DIRECTORY}/deb-member-mode)
file(WRITE ${mode_file} "100644  ")
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "[.]deb$")
        continue()
    endif()
    file(SIZE ${package} size)
    set(offset 8)
    while(offset LESS size)
        file(READ ${package} header OFFSET ${offset} LIMIT 60)
        string(SUBSTRING "${header}" 48 10 member_size)
        string(STRIP "${member_size}" member_size)
        math(EXPR mode_offset "${offset} + 40")
        execute_process(COMMAND dd of=${package} bs=1 seek=${mode_offset} conv=notrunc status=none
            INPUT_FILE ${mode_file} RESULT_VARIABLE failed)
        if(failed)
            message(FATAL_ERROR "cannot set the mode of a member of ${package}")
        endif()
        math(EXPR offset "${offset} + 60 + ${member_size} + ${member_size} % 2")
    endwhile()
endforeach()
