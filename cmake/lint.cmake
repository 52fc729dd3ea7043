add_custom_target(format COMMAND scripts/format WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} USES_TERMINAL)
add_custom_target(tidy
    COMMAND run-clang-tidy-19 -quiet -p ${PROJECT_BINARY_DIR} "^${PROJECT_SOURCE_DIR}/(src|tools)/"
    USES_TERMINAL VERBATIM)
