# Every library is a system package; scripts/packages.txt names them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)
# For the bake alone.
find_package(meshoptimizer REQUIRED)

foreach(package IN ITEMS sdl2 SDL2_mixer glesv2 egl freetype2 harfbuzz fribidi icu-uc icu-i18n libcurl libzip zlib
                         sqlite3 libmd libjpeg libpng tinygltf ogg vorbis vorbisenc vorbisfile
                         espeak-ng libavformat libavcodec libavutil libswscale bullet libebur128 gumbo)
    pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
endforeach()

# pocketsphinx's pkg-config file names an include folder that Debian does not ship, which an imported target refuses.
pkg_check_modules(pocketsphinx REQUIRED QUIET pocketsphinx)
set(pocketsphinxIncludes "")
foreach(folder IN LISTS pocketsphinx_INCLUDE_DIRS)
    if(IS_DIRECTORY "${folder}")
        list(APPEND pocketsphinxIncludes "${folder}")
    endif()
endforeach()
add_library(pocketsphinx_library INTERFACE)
target_include_directories(pocketsphinx_library SYSTEM INTERFACE ${pocketsphinxIncludes})
target_link_libraries(pocketsphinx_library INTERFACE ${pocketsphinx_LINK_LIBRARIES})
add_library(PkgConfig::pocketsphinx ALIAS pocketsphinx_library)

find_library(LITEHTML_LIBRARY litehtml REQUIRED)
