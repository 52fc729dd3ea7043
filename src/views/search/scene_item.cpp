/*
 * Derives a whole record from one index by way of its key: 7 gives "Scene07", which finds the
 * title, "Scene07_detail_desc" the description, and "Scene07" or "Scene07@2x" the icon, so the key
 * is made first.
 */
#include "views/search/scene_item.h"

#include "core/localization/localization.h"
#include "core/utils/pixel_scale.h"
#include "engine/graphics/texture.h"

#include <fmt/core.h>

namespace Orvane::Skyloom::Spacecraft {

void SceneItem::Init(int identificator) {
    sceneID = identificator;
    sceneStringID = fmt::format("Scene{:02}", identificator);
    sceneTitle = Localization::Localize(sceneStringID, "store");
    sceneDescription = Localization::Localize(sceneStringID + "_detail_desc", "store");
    sceneIcon =
        Engine::Texture::Load("Textures/Interface/Scenes/" + sceneStringID + (Utils::PixelScale(1) >= 2 ? "@2x" : ""));
}

} // namespace Orvane::Skyloom::Spacecraft
