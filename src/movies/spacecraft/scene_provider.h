/// The catalogue of the spacecraft scenes: six, "Scene00" to "Scene05", each with its title, description and icon.
#pragma once

#include "engine/graphics/assets.h"

#include <string>
#include <vector>

namespace Orvane::Skyloom::Spacecraft {

struct SceneItem {
    /// Fills the entry for that index: its id, its texts from the "store" table and its icon.
    void Init(int identificator);

    int sceneID = 0;
    /// "Scene" and the index in two digits: also its pack, its object in the bundle, and the bundle's file name.
    std::string sceneStringID;
    std::string sceneTitle;
    std::string sceneDescription;
    /// "Textures/Interface/Scenes/<id>", the "@2x" one on a screen of pixel scale 2 or more; null when it is missing.
    Engine::TexturePtr sceneIcon;
};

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
