# Writes the service worker SITE/sw.js from WORKER (sw.js.in): the files it keeps are every other
# file in SITE, and its cache's name carries a hash of them all, so that any change of the build
# is a new worker.
# Usage: cmake -DSITE=folder -DWORKER=sw.js.in -P site.cmake
file(GLOB paths RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM paths sw.js)
list(SORT paths)
set(files "'./'")
set(hashes "")
foreach(path IN LISTS paths)
    string(APPEND files ", '${path}'")
    file(SHA256 ${SITE}/${path} hash)
    string(APPEND hashes "${path} ${hash}\n")
endforeach()
string(SHA256 SITE_HASH "${hashes}")
string(SUBSTRING ${SITE_HASH} 0 16 SITE_HASH)
set(SITE_FILES ${files})
configure_file(${WORKER} ${SITE}/sw.js @ONLY)
