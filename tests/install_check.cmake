# Installs the build into a scratch prefix and checks that every file lands in its place.
set(prefix "${BUILD}/install-check")
file(REMOVE_RECURSE "${prefix}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed")
endif()
foreach(f games/vantorel share/applications/vantorel.desktop
          share/icons/hicolor/scalable/apps/vantorel.svg share/man/man6/vantorel.6.gz
          share/doc/vantorel/copyright share/doc/vantorel/changelog.gz
          games/vantorel-debrief share/man/man1/vantorel-debrief.1.gz
          share/metainfo/invalid.vantorel.vantorel.metainfo.xml)
    if(NOT EXISTS "${prefix}/${f}")
        message(FATAL_ERROR "missing after install: ${f}")
    endif()
endforeach()
file(REMOVE_RECURSE "${prefix}")
message(STATUS "installed files all in place")
