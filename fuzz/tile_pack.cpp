/// A body's close-up tile pack: its ".index" and ".data" files, read tile by tile as the close-ups read them, alone and
/// in pairs. The input is the index's length in four little-endian bytes, the index, then the data.
#include "fuzz_input.h"
#include "loading/tiles/tile_pack_reader.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4)
        return 0;
    const std::size_t indexLength =
        std::min<std::size_t>(size - 4, data[0] | data[1] << 8 | data[2] << 16 | std::size_t(data[3]) << 24);
    Fuzzing::WriteScratch("pack.index", {data + 4, indexLength});
    Fuzzing::WriteScratch("pack.data", {data + 4 + indexLength, size - 4 - indexLength});
    try {
        Orvane::TilePackReader reader((Fuzzing::ScratchFolder() / "pack").string());
        for (const std::string& type : reader.TextureTypes())
            for (const char* face : {"xp", "xm", "yp", "ym", "zp", "zm"})
                for (int level = 0; level <= std::min(reader.MaxLevel(), 2); ++level)
                    for (int y = 0; y < 1 << level; ++y)
                        for (int x = 0; x < 1 << level; ++x)
                            try {
                                Engine::Image image = reader.ReadTile(face, type, level, x, y);
                                // With a gloss in its alpha, as the Earth's relief is read.
                                reader.ReadAlpha(image, face, reader.TextureTypes().front(), level, x, y);
                            } catch (const std::exception&) {
                            }
    } catch (const std::exception&) {
    }
    return 0;
}
