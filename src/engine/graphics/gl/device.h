/// The GL context for one run of the application: the displays' framebuffers, the current target, and the drawing.
#pragma once

#include "engine/graphics/gl/rehearsal.h"
#include "engine/graphics/gl/state_cache.h"
#include "engine/graphics/internal/view.h"

#include "engine/graphics/cubemap.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/render_texture.h"
#include <deque>
#include <utility>

namespace Engine::Gl {

struct DrawCall;

/// Where and how draws go now.
struct DrawContext {
    RenderTarget target;
    /// None for all of the target.
    std::optional<Rect> viewport;
    View view;
    /// Of the renderer that is being drawn.
    int layer = 0;
    /// Of the renderer that is being drawn; null for none.
    const Texture* lightmap = nullptr;
    Vector4 lightmapScaleOffset{1, 1, 0, 0};
    const Shader* replacement = nullptr;
};

class Device {
public:
    Device();
    /// Logs the objects that are still alive.
    ~Device();
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    /// Null without a context.
    static Device* Current();
    /// Any thread may ask; false without a context.
    static bool PrefersDxt();

    int MaxTextureSize() const { return _maxTextureSize; }
    /// Whether the driver draws on the processor, and builds each program's code at its first draw.
    bool IsSoftware() const { return _software; }
    StateCache& State() { return _state; }

    /// For Object. Each device has a run number of its own.
    int Run() const { return _run; }
    unsigned Create(Kind kind);
    void Delete(Kind kind, unsigned name);
    int LiveCount(Kind kind) const { return _liveCounts[int(kind)]; }
    int LiveCount() const;

    DrawContext& Context() { return _contexts[_top]; }
    void Push(const RenderTarget& target);
    void Pop() { _contexts[_top--].target = {}; }
    /// The texture behind the current target.
    RenderTexture& Surface();
    Rect Viewport();
    /// The framebuffer of a display, at its present size.
    RenderTexture& Screen(int display);
    /// The same, to be sampled: what has been drawn into it so far this frame.
    RenderTexturePtr ScreenTexture(int display);

    void Bind(const Texture& texture, int unit) { _state.BindTexture(texture._texture.Name(), unit, texture.IsCube()); }
    /// Copies all of `source`, which must be of the cube's size, into one face.
    void CopyToFace(RenderTexture& source, Cubemap& cube, int face);
    Image ReadFace(Cubemap& cube, int face);

    /// These work on the current viewport.
    void ClearColor(Color color);
    void ClearDepth();
    void Copy(RenderTexture& source, Rect sourceArea);
    void Draw(const Mesh& mesh, int subMesh, int pass, const DrawCall& call);
    /// The unit square, showing that part of a texture.
    const Mesh& Quad(Rect uv);

    /// Into `image`, whose memory is kept when it is as large already.
    void Read(RenderTexture& source, Image& image);
    void BeginFrame();
    void Present();
    void Finish();
    /// For a software driver, which starts drawing what it was asked for only at a flush: hands it over, unless its
    /// drawing threads are still busy with what was handed over last, so that batches do not pile up behind them.
    void FlushIfDrawn();

    int DrawCalls() const { return _drawCalls; }
    int Clears() const { return _clears; }

    /// While on, and the driver builds a program's code at its first draw with each kind of state, a draw that
    /// nobody will see, with a kind of state not drawn before, is left out and rehearsed by a worker, until the
    /// worker has drawn it. Off waits for the workers that are drawing, and ends them.
    void RehearseHiddenDraws(bool on);
    bool IsRehearsing() const { return _rehearsal && _rehearsal->Busy(); }
    /// Whether what is drawn now into the screen, or into a temporary texture, will be covered before anybody sees it.
    bool SetHidden(bool hidden) { return std::exchange(_hidden, hidden); }
    bool IsHidden() const { return _hidden; }
    /// Draws left out so far.
    int HeldDraws() const { return _heldDraws; }

private:
    /// Carries out the clears that were put off; the depth buffer's only when asked.
    void Settle(RenderTexture& surface, bool depthToo);
    void ClearNow(RenderTexture& surface, Rect area, std::optional<Color> color, bool depth);
    void BindForWriting(const RenderTexture& surface, Rect area);
    void BindForReading(RenderTexture& surface);

    int _run;
    int _maxTextureSize = 0;
    int _drawCalls = 0, _clears = 0, _heldDraws = 0;
    /// Drawn since the last flush.
    int _unflushedTriangles = 0;
    /// Signalled once what was handed over at the last flush has been drawn.
    void* _flushed = nullptr;
    bool _software = false, _hidden = false;
    std::unique_ptr<Rehearsal> _rehearsal;
    std::array<int, KIND_COUNT> _liveCounts{};
    StateCache _state;
    /// A stack that never shrinks or moves, so that references into it last and pushing allocates nothing.
    std::deque<DrawContext> _contexts;
    std::size_t _top = 0;
    std::vector<RenderTexturePtr> _screens;
    MeshPtr _quad;
    std::optional<Rect> _quadUv;
};

} // namespace Engine::Gl
