/// The four kinds of thing that are loaded by name.
#pragma once

#include "engine/graphics/assets.h"

#include <functional>
#include <variant>

namespace Engine {
class SceneObject;
}

namespace Orvane {

/// Makes a new object under a parent, which may be null. The object keeps its own meshes and materials alive.
struct ObjectTemplate {
    std::function<Engine::SceneObject&(Engine::SceneObject* parent)> Instantiate;
};
using ObjectTemplatePtr = std::shared_ptr<ObjectTemplate>;

/// Never holds a null pointer: nothing is the first alternative.
using Asset = std::variant<std::monostate, Engine::MeshPtr, Engine::TexturePtr, Engine::MaterialPtr, ObjectTemplatePtr>;
/// In the order of the alternatives.
enum class AssetKind { None, Mesh, Texture, Material, GameObject };

inline AssetKind KindOf(const Asset& asset) {
    return AssetKind(asset.index());
}

template <class T>
Asset ToAsset(std::shared_ptr<T> pointer) {
    return pointer ? Asset(std::move(pointer)) : Asset();
}

/// Null for an asset of another kind.
template <class T>
std::shared_ptr<T> AssetAs(const Asset& asset) {
    const auto* pointer = std::get_if<std::shared_ptr<T>>(&asset);
    return pointer ? *pointer : nullptr;
}

} // namespace Orvane
