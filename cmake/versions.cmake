# Writes the packaged "versions.json". The target runs this file as a script at every build, so that the source
# revision is current; the output is touched only when it changes.
if(CMAKE_SCRIPT_MODE_FILE)
    cmake_minimum_required(VERSION 3.25)
    execute_process(COMMAND git rev-parse --short HEAD WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR}
                    OUTPUT_VARIABLE gitHash OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT gitHash)
        set(gitHash Unknown)
    endif()
    file(CONFIGURE OUTPUT ${OUTPUT} @ONLY
         CONTENT "{\"version\": \"@VERSION@\", \"gitHash\": \"@gitHash@\", \"bundleId\": \"@BUNDLE_ID@\"}\n")
    return()
endif()

set(SKYLOOM_APP_ID skyloom)
add_custom_target(versions
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${SKYLOOM_DATA_DIR}/streaming/versions.json -DVERSION=${PROJECT_VERSION}
            -DBUNDLE_ID=com.orvaneworks.${SKYLOOM_APP_ID} -P ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Noting the version" VERBATIM)
add_dependencies(assets versions)
