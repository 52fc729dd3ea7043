/// What one row of the atlas shows: a category, which opens into its features, or a feature.
#pragma once

#include "engine/graphics/assets.h"

#include <string>

namespace Orvane::Skyloom {

struct AtlasItem {
    std::string Title;
    std::string Comment;
    bool IsGroup = false;
    bool IsSelectable = true;
    Engine::TexturePtr Icon;
};

} // namespace Orvane::Skyloom
