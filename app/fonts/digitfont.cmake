# The face of the picture's printed digits and its licence, which every front end compiles into
# its resources and installs beside the program; the family and file names are in digitfont.h.
set(PROJECT1_DIGIT_FONT ${CMAKE_CURRENT_LIST_DIR}/project1-digits.ttf)
set(PROJECT1_DIGIT_FONT_LICENSE ${CMAKE_CURRENT_LIST_DIR}/LICENSE.txt)
get_filename_component(PROJECT1_DIGIT_FONT_NAME ${PROJECT1_DIGIT_FONT} NAME)
