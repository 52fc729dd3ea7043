/// The catalogue of the spacecraft scenes: six, "Scene00" to "Scene05", each with its title, description and icon.
#pragma once

#include "views/search/scene_item.h"

#include <string>
#include <vector>

namespace Orvane::Skyloom::Spacecraft {

class SceneProvider {
public:
    static constexpr int sceneCount = 6; // NOLINT(readability-identifier-naming): the provider's own name

    SceneProvider();

    /// Null outside 0 to 5.
    const SceneItem* GetSceneItem(int index) const;
    const std::vector<SceneItem>& sceneItems() const { return _sceneItems; }

    /// Whether an id is one of the catalogue's: only those name a file to open.
    static bool IsSceneId(std::string_view id);

private:
    std::vector<SceneItem> _sceneItems;
};

} // namespace Orvane::Skyloom::Spacecraft
