#include "movies/spacecraft/scene_provider.h"

#include <fmt/core.h>

namespace Orvane::Skyloom::Spacecraft {

SceneProvider::SceneProvider() {
    for (int index = 0; index < sceneCount; ++index)
        _sceneItems.emplace_back().Init(index);
}

const SceneItem* SceneProvider::GetSceneItem(int index) const {
    return index >= 0 && std::size_t(index) < _sceneItems.size() ? &_sceneItems[std::size_t(index)] : nullptr;
}

bool SceneProvider::IsSceneId(std::string_view id) {
    for (int index = 0; index < sceneCount; ++index)
        if (id == fmt::format("Scene{:02}", index))
            return true;
    return false;
}

} // namespace Orvane::Skyloom::Spacecraft
