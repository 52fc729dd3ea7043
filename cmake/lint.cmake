add_custom_target(format COMMAND scripts/format WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} USES_TERMINAL)
# Over the release build's compile database, whichever build asks.
add_custom_target(tidy COMMAND scripts/tidy WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} USES_TERMINAL)
