# Every library is a system package; scripts/packages.txt names them.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(fmt REQUIRED)
find_package(nlohmann_json REQUIRED)

foreach(package IN ITEMS sdl2 SDL2_mixer glesv2 freetype2 harfbuzz fribidi icu-uc icu-i18n libcurl libzip zlib
                         sqlite3 libmd libjpeg libpng tinygltf ogg vorbis vorbisenc vorbisfile
                         espeak-ng bullet)
    pkg_check_modules(${package} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${package})
endforeach()

find_library(LITEHTML_LIBRARY litehtml REQUIRED)
