# Writes FOLDER/sw.js: the service worker TEMPLATE with the build's files in front of it, each
# with its SHA-256, and the build named by them all, so that every new build is a new worker
# with its own cache and no file of the page is left out.
#   cmake -DFOLDER=build-web/page "-DFILES=index.html;vantorel.js;..." -DTEMPLATE=web/sw.js -P page_files.cmake
set(entries)
set(all)
foreach(name ${FILES})
    if(NOT EXISTS "${FOLDER}/${name}")
        message(FATAL_ERROR "the page has no ${name}")
    endif()
    file(SHA256 "${FOLDER}/${name}" digest)
    list(APPEND entries "  { name: \"${name}\", sha256: \"${digest}\" }")
    string(APPEND all "${digest}")
endforeach()
string(SHA256 build "${all}")
string(SUBSTRING "${build}" 0 16 build)
list(JOIN entries ",\n" entries)
file(READ "${TEMPLATE}" template)
file(WRITE "${FOLDER}/sw.js.tmp"
     "// Written by the build: the page's files and their digests.\nconst Build = \"${build}\";\n"
     "const Files = [\n${entries},\n];\n\n${template}")
file(RENAME "${FOLDER}/sw.js.tmp" "${FOLDER}/sw.js")
