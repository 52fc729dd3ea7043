/// Small graphics helpers: the screen's proportions, the infinite projection, numbered textures, pictures to files,
/// the colour of a tree of controls.
#pragma once

#include "engine/graphics/texture.h"
#include "engine/scene/scene.h"

#include <stdexcept>

namespace Orvane::lib::Utils { // NOLINT(readability-identifier-naming): the callers know it by this name

/// 0 for screens like 4:3, 1 for 16:10, 2 for 16:9 and longer; whichever way they are held.
int ScreenProportions();
/// That number followed by "l" when the screen is wider than high, else by "p".
std::string ScreenProportionsAndOrientation();

/// A perspective projection without a far plane; `width` and `height` are those of the view at the near plane.
Engine::Matrix4x4 GetInfiniteMatrix(float width, float height, float near);

/// The textures path00, path01, ... up to the first that is missing.
std::vector<Engine::TexturePtr> LoadTextures(std::string_view path, Engine::TextureOptions options = {});
/// Gives slot i the finest of pathNN_L2, _L1 and _L0; stops at the first slot that has none.
void LoadTextures(std::string_view path, std::span<Engine::TexturePtr> textures);
/// The texture pathNN_Ln with the greatest blur index, and then the greatest level, up to those given; or null.
Engine::TexturePtr LoadTexture(std::string_view path, int blurIndex, int lodIndex);

/// A copy whose red picture is moved `offsetX` widths to the right, and its cyan one as far to the left.
Engine::TexturePtr MakeTextureAnaglyph(const Engine::TexturePtr& texture, float offsetX);
/// Saves an opaque PNG file in place of any older one. Throws when it cannot.
void Texture2File(Engine::RenderTexture& tex, const std::filesystem::path& path);

/// Null when there is no such object.
template <class T>
T* FindComponent(std::string_view objectName) {
    const Engine::SceneObject* object = Engine::Scene::Find(objectName);
    return object ? object->GetComponent<T>() : nullptr;
}

/// Of a new instance of the template "Prefabs/" + `name`. Throws when there is no such template.
template <class T>
T* CreateComponent(const std::string& name) {
    if (!Engine::Scene::HasTemplate("Prefabs/" + name))
        throw std::invalid_argument("there is no template Prefabs/" + name);
    return Engine::Scene::Instantiate<T>("Prefabs/" + name);
}

} // namespace Orvane::lib::Utils
