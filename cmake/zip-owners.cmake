# Run by cpack once it has made the zip: cpack's zip writer records in each entry's Unix extra
# field ("ux": 75 78, 11 bytes long, version 1, then a 4-byte user id and a 4-byte group id) the
# ids of whoever built it. They are set to 0 (root), as the .deb's files have them, so that the
# zip is the same bytes whoever builds it; zeroed in place with dd, where they are not already.
cmake_policy(VERSION 3.25)
foreach(package IN LISTS CPACK_PACKAGE_FILES)
    if(NOT package MATCHES "[.]zip$")
        continue()
    endif()
    file(READ ${package} bytes HEX)
    set(from 0)
    while(TRUE)
        string(SUBSTRING "${bytes}" ${from} -1 rest)
        string(FIND "${rest}" "75780b000104" at)
        if(at EQUAL -1)
            break()
        endif()
        math(EXPR at "${from} + ${at}")
        math(EXPR from "${at} + 1")
        math(EXPR odd "${at} % 2")
        string(SUBSTRING "${bytes}" ${at} 30 field)
        # A byte's two digits start at an even place; the field is its 15 bytes.
        if(odd OR NOT field MATCHES "^75780b000104(........)04(........)$" OR
           (CMAKE_MATCH_1 STREQUAL "00000000" AND CMAKE_MATCH_2 STREQUAL "00000000"))
            continue()
        endif()
        math(EXPR user_at "${at} / 2 + 6")
        math(EXPR group_at "${at} / 2 + 11")
        foreach(id_at IN ITEMS ${user_at} ${group_at})
            execute_process(COMMAND dd if=/dev/zero of=${package} bs=1 seek=${id_at} count=4
                conv=notrunc status=none RESULT_VARIABLE failed)
            if(failed)
                message(FATAL_ERROR "cannot clear the owner of an entry of ${package}")
            endif()
        endforeach()
    endwhile()
endforeach()
