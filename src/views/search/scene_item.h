/// The catalogue's record of a spacecraft scene, as search lists it.
#pragma once

#include "engine/graphics/assets.h"

#include <string>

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

} // namespace Orvane::Skyloom::Spacecraft
