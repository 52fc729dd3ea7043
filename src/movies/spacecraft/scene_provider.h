/// The catalogue of the spacecraft scenes, one entry for each of SCENE_ROWS, with its title, description and icon.
#pragma once

#include "movies/catalogue/shelf.h"
#include "views/search/scene_item.h"

#include <string>
#include <vector>

namespace Orvane::Skyloom::Spacecraft {

class SceneProvider {
public:
    // NOLINTNEXTLINE(readability-identifier-naming): the provider's own name
    static constexpr int sceneCount = int(SCENE_ROWS.size());

    SceneProvider();

    /// Null outside 0 to sceneCount - 1.
    const SceneItem* GetSceneItem(int index) const;
    const std::vector<SceneItem>& sceneItems() const { return _sceneItems; }

    /// Whether an id is one of the catalogue's: only those name a file to open.
    static bool IsSceneId(std::string_view id);

private:
    std::vector<SceneItem> _sceneItems;
};

} // namespace Orvane::Skyloom::Spacecraft
