/// Texture files (DDS and PowerVR), read as the raw loader reads them: the header, then the level for a size.
#include "engine/graphics/texture_data.h"
#include "loading/textures/raw_reader.h"

#include <exception>
#include <sstream>

namespace {

template <class Reader>
void Read(std::string_view bytes, int size) {
    std::istringstream file{std::string(bytes)};
    Reader reader;
    try {
        reader.Parse(file);
        Engine::TextureData level = reader.ReadDataLevel(file, size);
        if (level.IsValid())
            level.PrepareForUpload(true);
    } catch (const std::exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // The top level, and a small one that the reader seeks to past the larger ones.
    for (const int wanted : {16384, 32}) {
        Read<Orvane::DDSImage>(bytes, wanted);
        Read<Orvane::PVRImage>(bytes, wanted);
    }
    return 0;
}
