/// The temporary render textures. One is free while only the pool points to it, and goes after a while unused.
#pragma once

#include "engine/graphics/render_texture.h"

namespace Engine {

class RenderTexturePool {
public:
    RenderTexturePtr Get(int width, int height, DepthBuffer depth);
    /// Once for each rendered frame.
    void Age();
    void DropUnused();
    bool Contains(const RenderTexture& texture) const;

private:
    struct Entry {
        RenderTexturePtr texture;
        int idleFrames = 0;

        bool IsFree() const { return texture.use_count() == 1; }
    };

    std::vector<Entry> _entries;
};

} // namespace Engine
