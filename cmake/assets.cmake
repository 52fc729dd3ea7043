# Copies the hand-written runtime files beside the baked ones. The target `assets` stands for all the app's data.
file(GLOB_RECURSE writtenAssets CONFIGURE_DEPENDS RELATIVE "${PROJECT_SOURCE_DIR}/assets"
     "${PROJECT_SOURCE_DIR}/assets/resources/*" "${PROJECT_SOURCE_DIR}/assets/streaming/*")
foreach(asset IN LISTS writtenAssets)
    add_custom_command(OUTPUT "${SKYLOOM_DATA_DIR}/${asset}"
        COMMAND install -D -m 644 "${PROJECT_SOURCE_DIR}/assets/${asset}" "${SKYLOOM_DATA_DIR}/${asset}"
        DEPENDS "${PROJECT_SOURCE_DIR}/assets/${asset}" COMMENT "Copying ${asset}" VERBATIM)
endforeach()
list(TRANSFORM writtenAssets PREPEND "${SKYLOOM_DATA_DIR}/")
add_custom_target(written_assets DEPENDS ${writtenAssets})
add_custom_target(assets ALL)
add_dependencies(assets written_assets)
