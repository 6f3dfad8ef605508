# Run by cpack once the files to package are installed into its staging folder: the folders
# there were made with the umask of the build (which may leave them readable by their owner
# alone), so each is set to rwxr-xr-x, as packages install them and as the files' own modes
# (set by install()) already are.
cmake_policy(VERSION 3.25)
file(GLOB_RECURSE folders LIST_DIRECTORIES true "${CPACK_TEMPORARY_DIRECTORY}/*")
foreach(folder IN LISTS folders)
    if(IS_DIRECTORY "${folder}" AND NOT IS_SYMLINK "${folder}")
        file(CHMOD "${folder}" DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
            GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    endif()
endforeach()
