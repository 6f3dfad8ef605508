# The copyright file of the .deb in Debian's machine-readable form (copyright-format 1.0), made
# from LICENSE.txt: the program's terms for every file, and the SIL Open Font License for the
# bundled digit face and the glyph table made from it, each text as LICENSE.txt words it.
# Writes ${CMAKE_CURRENT_BINARY_DIR}/copyright.
file(READ ${PROJECT1_LICENSE} project1_license_text)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT1_LICENSE})

# `text` without its first line.
function(project1_past_first_line out text)
    string(FIND "${text}" "\n" end)
    math(EXPR end "${end} + 1")
    string(SUBSTRING "${text}" ${end} -1 text)
    set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The text of LICENSE.txt from the line that starts with `first` up to the line that starts
# with `next` (or to its end), without either.
function(project1_license_part out first next)
    string(FIND "${project1_license_text}" "\n${first}" start)
    if(start EQUAL -1)
        message(FATAL_ERROR "LICENSE.txt: no line starting with \"${first}\"")
    endif()
    # Past the first line itself.
    math(EXPR start "${start} + 1")
    string(SUBSTRING "${project1_license_text}" ${start} -1 rest)
    project1_past_first_line(rest "${rest}")
    if(next)
        string(FIND "${rest}" "\n${next}" end)
        if(end EQUAL -1)
            message(FATAL_ERROR "LICENSE.txt: no line starting with \"${next}\"")
        endif()
        string(SUBSTRING "${rest}" 0 ${end} rest)
    endif()
    string(STRIP "${rest}" rest)
    set(${out} "${rest}" PARENT_SCOPE)
endfunction()

# A text as the continuation lines of a field: each line indented by one space, an empty one
# as " .".
function(project1_dep5_text out text)
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
    string(REGEX REPLACE "\n\n" "\n.\n" text "${text}")
    string(REPLACE "\n" "\n " text "${text}")
    set(${out} " ${text}" PARENT_SCOPE)
endfunction()

# "Copyright (c) 2026 the authors of project1. All rights reserved." as "2026 the authors of
# project1".
function(project1_holder out notice)
    string(REGEX MATCH "Copyright (\\(c\\) )?([^\n]*)" line "${notice}")
    string(REGEX REPLACE "\\. All [Rr]ights [Rr]eserved\\.$" "" holder "${CMAKE_MATCH_2}")
    set(${out} "${holder}" PARENT_SCOPE)
endfunction()

project1_license_part(program_part "1. " "2. ")
project1_license_part(notice_part "2. " "-----")
project1_license_part(ofl_text "-----" "")
# The program's terms are its part after the copyright line; the font's notice is the third-party
# part up to the font's copyright line.
project1_holder(program_holder "${program_part}")
project1_past_first_line(program_terms "${program_part}")
string(STRIP "${program_terms}" program_terms)
project1_holder(font_holder "${notice_part}")
string(FIND "${notice_part}" "\nCopyright " font_copyright_at)
string(SUBSTRING "${notice_part}" 0 ${font_copyright_at} font_comment)
string(STRIP "${font_comment}" font_comment)
set(ofl_text "-----------------------------------------------------------\n${ofl_text}")
# The SPDX identifiers LICENSE.txt declares, one for the program and one for the face.
string(REPLACE " AND " ";" project1_licenses "${PROJECT1_LICENSE_SPDX}")
list(GET project1_licenses 0 program_license)
list(GET project1_licenses 1 font_license)

project1_dep5_text(program_terms "${program_terms}")
project1_dep5_text(font_comment "${font_comment}")
project1_dep5_text(ofl_text "${ofl_text}")
file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/copyright.new
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Upstream-Contact: ${PROJECT1_CONTACT}

Files: *
Copyright: ${program_holder}
License: ${program_license}
${program_terms}

Files: app/fonts/project1-digits.ttf barcode/glyphs.h
Copyright: ${font_holder}
License: ${font_license}
Comment:
${font_comment}

License: ${font_license}
${ofl_text}
")
configure_file(${CMAKE_CURRENT_BINARY_DIR}/copyright.new copyright COPYONLY)
