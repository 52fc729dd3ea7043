/// What one camera draws, in order. It keeps its memory from frame to frame.
#pragma once

#include "engine/graphics/assets.h"

#include <cstddef>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Camera;
class Renderer;
struct View;

/// The arguments of Camera::RenderWithShader; no shader for an ordinary render.
struct Replacement {
    const Shader* shader = nullptr;
    std::string_view tag;
};

/// Adds the bytes of a value to a signature; `T` has no padding. Equal signatures are equal bytes, so a number that
/// reads the same with other bits (zero and minus zero) only makes them differ.
template <class T>
void AppendBytes(std::vector<std::byte>& signature, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const std::byte*>(&value);
    signature.insert(signature.end(), bytes, bytes + sizeof value);
}

class DrawList {
public:
    /// Culls, raises WillRender, and sorts.
    void Collect(Camera& camera, const View& view, const std::vector<Renderer*>& renderers,
                 const Replacement& replacement);
    void Draw(const Camera& camera) const;
    /// Adds what Draw draws from, for each item: its renderer and whether it is on, its object's place, its bounds,
    /// its material, the material's values and its shader.
    void Sign(std::vector<std::byte>& signature) const;

private:
    struct Seen {
        Renderer* renderer;
        double distance;
    };

    struct Item {
        int queue;
        double distance;
        int treeOrder, creationOrder, materialIndex;
        Renderer* renderer;
        const Shader* replacement;
    };

    void Cull(const Camera& camera, const View& view, const std::vector<Renderer*>& renderers);
    void AddItems(const Seen& seen, const Replacement& replacement);

    std::vector<Seen> _seen;
    std::vector<Item> _items;
};

} // namespace Engine
