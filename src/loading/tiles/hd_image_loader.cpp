/*
 * Reads one tile image from a pack on a worker and turns it into a texture on the main thread.
 * ReadHDFiles is static and gives back everything in a Result, so the worker touches no member of
 * the loader; OnImageDataLoaded then updates the members and uploads.
 */
#include "loading/tiles/hd_image_loader.h"

#include "core/lifecycle/dispatcher.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/graphics/texture.h"
#include "loading/tiles/tile_pack_reader.h"

using namespace Engine;

namespace Orvane {

// Both `pixels` and `failure` are set when only the alpha could not be read.
struct HDImageLoader::Result {
    TextureData pixels;
    std::optional<int> maxLevel;
    std::string failure;
};

void HDImageLoader::Load(const std::string& name, const std::string& alphaType, OnLoadingFinished handler) {
    if (std::exchange(_loading, true))
        Log::Info("Image loader error");
    auto deliver = Bind(*this, [this, handler = std::move(handler)](Result& result) {
        // Cleared before the handler runs, so that the handler may start the next load at once.
        _loading = false;
        handler(OnImageDataLoaded(std::move(result)));
    });
    _worker.EnqueueWork([name, alphaType, deliver] {
        // The capture runs ReadHDFiles here on the worker, while the lambda is being made; only
        // `deliver` waits for the dispatcher.
        Dispatcher::Add([deliver = deliver, result = ReadHDFiles(name, alphaType)]() mutable { deliver(result); });
    });
}

HDImageLoader::Result HDImageLoader::ReadHDFiles(std::string_view texPath, std::string_view alphaType) {
    // "Moon/Left/Color/3_5_2.jpeg" gives the pack "Moon", the face "Left", the type "Color" and
    // the numbers 3, 5, 2.
    const std::filesystem::path file = texPath, type = file.parent_path(), face = type.parent_path();
    const std::string place = file.stem();
    std::vector<int> numbers;
    for (const std::string_view field : Strings::Split(place, '_'))
        numbers.push_back(Strings::Parse<int>(field).value_or(-1));
    // Pads or cuts to three, so that the indexing below stays in range whatever the name holds.
    numbers.resize(3, -1);

    Result result;
    try {
        TilePackReader pack(face.parent_path());
        // Set before the tile is read, so that a tile that fails still tells how deep the pack
        // goes.
        result.maxLevel = pack.MaxLevel();
        if (numbers[0] > pack.MaxLevel())
            return result;
        const std::string faceName = face.filename();
        Image image = pack.ReadTile(faceName, type.filename().native(), numbers[0], numbers[1], numbers[2]);
        if (!alphaType.empty()) {
            try {
                pack.ReadAlpha(image, faceName, alphaType, numbers[0], numbers[1], numbers[2]);
            } catch (const std::exception& error) {
                // The image still shows, with nothing in its alpha: a relief without its gloss.
                for (Color32& texel : image.pixels)
                    texel.a = 0;
                result.failure = error.what();
            }
        }
        result.pixels = TextureData::From(image);
    } catch (const std::exception& error) {
        result.failure = error.what();
    }
    return result;
}

TexturePtr HDImageLoader::OnImageDataLoaded(Result result) {
    _maxLevel = result.maxLevel;
    // The flag is touched only when there is a failure, so a success does not use up the one
    // message.
    if (!result.failure.empty() && !std::exchange(_failureLogged, true))
        Log::Error("Error file: {}", result.failure);
    return Texture::Create(std::move(result.pixels), {.mipmaps = true});
}

} // namespace Orvane
