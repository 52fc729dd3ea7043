/// What one camera draws, in order. It keeps its memory from frame to frame.
#pragma once

#include "engine/graphics/assets.h"

#include <string_view>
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

class DrawList {
public:
    /// Culls, raises WillRender, and sorts.
    void Collect(Camera& camera, const View& view, const std::vector<Renderer*>& renderers,
                 const Replacement& replacement);
    void Draw(const Camera& camera) const;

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
