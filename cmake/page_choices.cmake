# The page's source with what it says of the kinds of drill put in from the table of kinds:
# TOOL (tools/drill_choices.cpp, run by RUNNER, the build's node) writes the drill chooser's
# options in place of the line holding <!--drill kinds-->, and the kinds flown on the standard
# receiver by default in place of DRILL_KINDS_ON_THE_STANDARD_RECEIVER.
#   cmake -DRUNNER=node -DTOOL=drill_choices.js -DTEMPLATE=in.html -DOUTPUT=out.html -P ...
foreach(what options standard)
    execute_process(COMMAND ${RUNNER} ${TOOL} ${what} OUTPUT_VARIABLE ${what}
                    RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "drill_choices ${what} failed: ${failed}")
    endif()
endforeach()
string(STRIP "${standard}" standard)
file(READ ${TEMPLATE} page)
string(REGEX REPLACE "[ ]*<!--drill kinds-->\n" "${options}" page "${page}")
string(REPLACE "DRILL_KINDS_ON_THE_STANDARD_RECEIVER" "${standard}" page "${page}")
file(WRITE ${OUTPUT}.tmp "${page}")
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
