/*
 * Fills the catalogue once, at construction, giving each item its own place in the vector as its
 * index, and answers lookups by that index or by scene id.
 */
#include "movies/spacecraft/scene_provider.h"

#include <algorithm>

namespace Orvane::Skyloom::Spacecraft {

SceneProvider::SceneProvider() {
    for (int index = 0; index < sceneCount; ++index)
        _sceneItems.emplace_back().Init(index);
}

const SceneItem* SceneProvider::GetSceneItem(int index) const {
    return index >= 0 && std::size_t(index) < _sceneItems.size() ? &_sceneItems[std::size_t(index)] : nullptr;
}

bool SceneProvider::IsSceneId(std::string_view id) {
    return std::ranges::any_of(SCENE_ROWS, [&](const SceneRow& row) { return row.id == id; });
}

} // namespace Orvane::Skyloom::Spacecraft
