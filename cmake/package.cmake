# `make package`: a Debian package of the trainer (and of every other program the build
# makes), built with CPack. Included last, when every target is known.

# Debian keeps manual pages and changelogs compressed, the same bytes on every build.
find_program(GZIP gzip REQUIRED)
function(vantorel_compressed source output)
    add_custom_command(OUTPUT ${output}
        COMMAND ${GZIP} -9nc ${source} > ${output}
        DEPENDS ${source} VERBATIM)
endfunction()

set(packed ${CMAKE_CURRENT_BINARY_DIR}/packed)
file(MAKE_DIRECTORY ${packed})
set(compressed)
file(GLOB man_pages CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*.[1-8]
     ${CMAKE_SOURCE_DIR}/debrief/*.[1-8])
foreach(page ${man_pages})
    get_filename_component(name ${page} NAME)
    string(REGEX REPLACE ".*\\.([1-8])$" "\\1" section ${name})
    vantorel_compressed(${page} ${packed}/${name}.gz)
    list(APPEND compressed ${packed}/${name}.gz)
    install(FILES ${packed}/${name}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()
vantorel_compressed(${CMAKE_SOURCE_DIR}/data/package/changelog ${packed}/changelog.gz)
list(APPEND compressed ${packed}/changelog.gz)
add_custom_target(compressed_docs ALL DEPENDS ${compressed})

# The debrief stays beside the trainer in /usr/games: lintian holds a package of section games
# with a program in /usr/bin for a mistake (package-section-games-but-has-usr-bin).
if(TARGET vantorel-debrief)
    install(TARGETS vantorel-debrief RUNTIME DESTINATION ${VANTOREL_GAMES_DIR})
endif()
# What software centres list (AppStream).
install(FILES data/invalid.vantorel.vantorel.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES data/package/copyright ${packed}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantorel)
set(CPACK_PACKAGE_VERSION ${VANTOREL_RELEASE})
set(CPACK_PACKAGE_CONTACT "Vantorel developers <dev@vantorel.invalid>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "instrument-flight trainer for ADF and VOR intercepts")
set(CPACK_PACKAGE_DESCRIPTION
    "Vantorel lets a private pilot practise ADF and VOR intercepts. One ground
station sits at the centre of a plan-view map; the pilot flies an aircraft
symbol over it with the keyboard and reads three instruments below the map:
a directional indicator with a DME readout, a VOR with course deviation
needle, TO/FROM/NAV flag and OBS readout, and an ADF whose needle points at
the station.

The panel is drawn pixel for pixel as on a PC with VGA, EGA or Hercules
graphics, shown in a window at 4:3, or headless for automation, with a CSV
log of every pass of the flight.

Graded drills (intercepts, a hold at the station, a DME arc) set a task
from a random start and judge the flight against checkride tolerances;
vantorel-debrief draws a flight from its log as an SVG picture and judges
each intercept.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # vantorel_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs need, as dpkg-shlibdeps finds them in the binaries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)
