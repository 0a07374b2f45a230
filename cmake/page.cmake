# `make web`: the page's static folder, build-web/page/, which holds what is served and nothing
# else (the build's own files stay in build-web/). The program (the trainer with its debrief,
# .js and .wasm), the page, its manifest and icons, and last the service worker, whose list of
# files and their digests is made from what the build has just put there.

set(page_dir ${CMAKE_BINARY_DIR}/page)
set_target_properties(vantorel PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${page_dir})

# Emscripten's JavaScript, its names shortened in place after each link (tools/minify_js.cjs).
find_program(NODE node REQUIRED)
set(minified)
foreach(program vantorel)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${program}.js.minified
        COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
                ${NODE} ${CMAKE_SOURCE_DIR}/tools/minify_js.cjs ${page_dir}/${program}.js
        COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/${program}.js.minified
        DEPENDS ${program} $<TARGET_FILE:${program}> ${CMAKE_SOURCE_DIR}/tools/minify_js.cjs
        VERBATIM)
    list(APPEND minified ${CMAKE_BINARY_DIR}/${program}.js.minified)
endforeach()

# The page names its release as the program does, says what the table of kinds holds
# (tools/drill_choices.cpp, run under node as the page's tests run theirs), and is shortened
# (tools/minify_page.cjs).
set(page_template ${CMAKE_BINARY_DIR}/generated/index.in.html)
set(page_source ${CMAKE_BINARY_DIR}/generated/index.html)
configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${page_template} @ONLY)
add_executable(drill_choices ${CMAKE_SOURCE_DIR}/tools/drill_choices.cpp)
target_link_libraries(drill_choices PRIVATE vantorel_judging)
target_link_options(drill_choices PRIVATE -sENVIRONMENT=node -sSINGLE_FILE=1)
add_custom_command(OUTPUT ${page_source}
    COMMAND ${CMAKE_COMMAND} -DRUNNER=${NODE} -DTOOL=$<TARGET_FILE:drill_choices>
            -DTEMPLATE=${page_template} -DOUTPUT=${page_source}
            -P ${CMAKE_SOURCE_DIR}/cmake/page_choices.cmake
    DEPENDS ${page_template} drill_choices ${CMAKE_SOURCE_DIR}/cmake/page_choices.cmake
    VERBATIM)
add_custom_command(OUTPUT ${page_dir}/index.html
    COMMAND ${CMAKE_COMMAND} -E env NODE_PATH=/usr/share/nodejs
            ${NODE} ${CMAKE_SOURCE_DIR}/tools/minify_page.cjs ${page_source} ${page_dir}/index.html
    DEPENDS ${page_source} ${CMAKE_SOURCE_DIR}/tools/minify_page.cjs
    VERBATIM)
configure_file(${CMAKE_SOURCE_DIR}/web/manifest.webmanifest ${page_dir}/manifest.webmanifest
               COPYONLY)
configure_file(${CMAKE_SOURCE_DIR}/data/vantorel.svg ${page_dir}/icon.svg COPYONLY)

# The icons an installed page needs, drawn from the program's own; stored again by ImageMagick
# in at most 256 colours (of the 665 drawn, nearly all are shades along the edges: none moves
# by more than 6 %) with its strongest compression, in less than half the room.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(IMAGEMAGICK_CONVERT convert REQUIRED)
set(page_icons)
foreach(size 192 512)
    set(drawn ${CMAKE_BINARY_DIR}/generated/icon-${size}.png)
    add_custom_command(OUTPUT ${page_dir}/icon-${size}.png
        COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${drawn}
                ${CMAKE_SOURCE_DIR}/data/vantorel.svg
        COMMAND ${IMAGEMAGICK_CONVERT} ${drawn} -strip -colors 256 -define png:compression-level=9
                -define png:compression-filter=0 -define png:compression-strategy=0
                ${page_dir}/icon-${size}.png
        DEPENDS ${CMAKE_SOURCE_DIR}/data/vantorel.svg VERBATIM)
    list(APPEND page_icons ${page_dir}/icon-${size}.png)
endforeach()

set(page_files index.html manifest.webmanifest icon.svg icon-192.png icon-512.png
    vantorel.js vantorel.wasm)
add_custom_command(OUTPUT ${page_dir}/sw.js
    COMMAND ${CMAKE_COMMAND} -DFOLDER=${page_dir} "-DFILES=${page_files}"
            -DTEMPLATE=${CMAKE_SOURCE_DIR}/web/sw.js -P ${CMAKE_SOURCE_DIR}/cmake/page_files.cmake
    DEPENDS ${minified} ${page_icons} ${page_dir}/index.html
            ${page_dir}/manifest.webmanifest ${page_dir}/icon.svg
            ${CMAKE_SOURCE_DIR}/web/sw.js ${CMAKE_SOURCE_DIR}/cmake/page_files.cmake
    COMMENT "Listing the page's files for its service worker" VERBATIM)
add_custom_target(page ALL DEPENDS ${page_dir}/sw.js)
