/// Draws that nobody sees, made again on worker threads with contexts of their own. A software driver builds the
/// machine code of a program at its first draw with each kind of state, and keeps what it built in its cache on disk:
/// once a worker has drawn the same program with the same kinds of textures, mesh, target and state, the main
/// thread's draw finds that code there rather than building it.
#pragma once

#include "engine/graphics/internal/render_state.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {
class SideContext;
}

namespace Engine::Gl {

/// What of a texture the driver builds its code for: not its size or contents.
struct TextureShape {
    bool cube = false;
    unsigned format = 0;
    bool compressed = false;
    /// One, or every level down to a texel.
    bool mipmaps = false;
    bool powerOfTwoWidth = true, powerOfTwoHeight = true;
    int minFilter = 0, magFilter = 0, wrapS = 0, wrapT = 0;
    bool redAsAlpha = false;

    bool operator==(const TextureShape&) const = default;
};

/// What of a mesh the driver builds its code for: which attributes it has, and where in its buffer they start.
struct MeshShape {
    int vertexCount = 0;
    /// Bit i for the attribute at location i.
    unsigned attributes = 0;
    bool points = false;

    bool operator==(const MeshShape&) const = default;
};

struct ProgramSource {
    std::string vertex, fragment;
};

struct DrawShape {
    /// A program's own number; its source rides along.
    int program = 0;
    std::shared_ptr<const ProgramSource> source;
    /// By texture unit, in the order in which programs give their samplers units.
    std::vector<TextureShape> textures;
    MeshShape mesh;
    RenderState state;
    bool mirrored = false, scissor = false, depthBuffer = false;

    bool SameAs(const DrawShape& other) const;
};

class Rehearsal {
public:
    /// Up to `workers` threads, each with a context from `createContext`, which may give none.
    Rehearsal(const std::function<std::unique_ptr<SideContext>()>& createContext, int workers);
    /// Waits for the draws under way, and drops those that are waiting.
    ~Rehearsal();
    Rehearsal(const Rehearsal&) = delete;
    Rehearsal& operator=(const Rehearsal&) = delete;

    /// True when the draw is to wait: its shape is new, and handed to a worker, or is still being drawn by one. False
    /// once it has been drawn, and for any draw when there is no worker.
    bool Holds(DrawShape shape);
    /// While a draw is waiting or under way.
    bool Busy() const;

private:
    struct Entry {
        DrawShape shape;
        bool done = false;
    };

    void Work(SideContext& context);

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopping = false;
    /// Every shape seen, in order; `_next` is the first that no worker has taken.
    std::deque<Entry> _entries;
    std::size_t _next = 0;
    int _underWay = 0;
    std::vector<std::unique_ptr<SideContext>> _contexts;
    std::vector<std::thread> _threads;
};

} // namespace Engine::Gl
