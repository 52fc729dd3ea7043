# `cmake --install` lays out the app as it runs from the build folder: the program in bin/, its data in share/skyloom/
# (which the program finds beside itself), and a desktop entry and the baked icons where desktops look for them. The
# test server's tree and the build's tools stay behind.
install(TARGETS skyloom RUNTIME DESTINATION bin)
install(DIRECTORY "${SKYLOOM_DATA_DIR}/resources" "${SKYLOOM_DATA_DIR}/streaming" DESTINATION share/skyloom)
install(FILES packaging/skyloom.desktop DESTINATION share/applications)
install(DIRECTORY "${SKYLOOM_DATA_DIR}/resources/Icons/hicolor" DESTINATION share/icons)
