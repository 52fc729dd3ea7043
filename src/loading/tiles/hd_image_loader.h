/// Loads the tile images of a pack. A worker reads and decodes; the main thread only uploads. Destroying the loader
/// drops what is on its way. Main thread only.
#pragma once

#include "engine/base/handle.h"
#include "engine/graphics/assets.h"
#include "loading/queues/background_work_queue.h"

#include <optional>
#include <string>

namespace Orvane {

class HDImageLoader : public Engine::Tracked {
public:
    using OnLoadingFinished = std::function<void(Engine::TexturePtr)>;

    /// `name` is "<pack without extension>/<face>/<texture type>/<level>_<x>_<y>.jpeg". The handler is called in a
    /// later frame, with null for a failure. Only the first failure is logged, and a level below the pack's last is
    /// none. With an `alphaType`, the red of that type's tile at the same place becomes the image's alpha.
    void Load(const std::string& name, const std::string& alphaType, OnLoadingFinished handler);

    /// False for a level that the pack is known to lack.
    bool MayHaveLevel(int level) const { return !_maxLevel || level <= *_maxLevel; }

private:
    struct Result;

    static Result ReadHDFiles(std::string_view texPath, std::string_view alphaType);
    Engine::TexturePtr OnImageDataLoaded(Result result);

    std::optional<int> _maxLevel;
    bool _loading = false;
    bool _failureLogged = false;
    BackgroundWorkQueue _worker;
};

} // namespace Orvane
