# skyloom_layer(<folder> [USES <folder>...] [LINKS <library>...] [PUBLIC_LINKS <library>...])
#
# Makes the library of a folder under src/, named after it ("engine/base" is engine_base). Its files may include
# only the layers that it USES, directly or through them; anything else fails the build. A used layer whose folder
# does not exist yet is left out, so that a new layer in the middle of the graph is one line, its own; once the folder
# exists, that line must come before every layer that uses it.
function(skyloom_layer folder)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES;LINKS;PUBLIC_LINKS")
    string(REPLACE "/" "_" target ${folder})
    set(root "${PROJECT_SOURCE_DIR}/src")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${root}/${folder}/*.cpp" "${root}/${folder}/*.h")
    list(FILTER files EXCLUDE REGEX "/main\\.cpp$")

    set(allowed ${folder})
    set(usedTargets "")
    foreach(used IN LISTS arg_USES)
        string(REPLACE "/" "_" usedTarget ${used})
        if(NOT TARGET ${usedTarget})
            if(EXISTS "${root}/${used}")
                message(FATAL_ERROR "${folder} uses ${used}, which src/CMakeLists.txt must declare before it")
            endif()
            continue()
        endif()
        get_target_property(inherited ${usedTarget} SKYLOOM_ALLOWED)
        list(APPEND allowed ${inherited})
        list(APPEND usedTargets ${usedTarget})
    endforeach()
    list(REMOVE_DUPLICATES allowed)
    list(JOIN allowed "," allowedText)

    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${target}.includes")
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${PROJECT_SOURCE_DIR}/cmake/check_includes.sh "${root}/${folder}" ${allowedText} ${stamp}
        DEPENDS ${files} COMMENT "Checking the includes of ${folder}" VERBATIM)
    add_custom_target(${target}_includes ALL DEPENDS ${stamp})

    add_library(${target} STATIC ${files} ${PROJECT_SOURCE_DIR}/cmake/check_includes.sh)
    set_target_properties(${target} PROPERTIES SKYLOOM_ALLOWED "${allowed}" LINKER_LANGUAGE CXX)
    target_include_directories(${target} PUBLIC ${root})
    target_link_libraries(${target} PUBLIC ${usedTargets} ${arg_PUBLIC_LINKS} PRIVATE ${arg_LINKS})
endfunction()
