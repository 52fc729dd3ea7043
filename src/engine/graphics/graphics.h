/// Drawing at once, outside the cameras' lists, and the life of the graphics system. Main thread only. Without a
/// GL context the drawing calls do nothing.
#pragma once

#include "engine/base/matrix4x4.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh.h"
#include "engine/graphics/render_texture.h"

namespace Engine::Graphics {

inline constexpr int ALL_PASSES = -1;

/// Makes a target current while it lives, with a viewport over all of it; then the earlier target, viewport and
/// matrices return.
class TargetScope {
public:
    explicit TargetScope(const RenderTarget& target);
    ~TargetScope();
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;
};

/// In pixels of the current target. Nothing is drawn or cleared outside it.
Rect Viewport();
void SetViewport(Rect pixels);
/// Clears the viewport's colour and depth.
void Clear(Color color);

/// Through the camera that is rendering; without one, `model` maps straight to -1..1.
void DrawMesh(const Mesh& mesh, const Matrix4x4& model, const Material& material, int subMesh = 0,
              int pass = ALL_PASSES);
/// A rectangle, in pixels of the current target from its bottom left, that shows the part `uv` of `texture`. That
/// stands in for the material's "_MainTex" unless it is null. Depth is neither tested nor written.
void DrawQuad(Rect pixels, const Material& material, const TexturePtr& texture = nullptr, Rect uv = {0, 0, 1, 1},
              int pass = ALL_PASSES);
void DrawFullViewport(const TexturePtr& texture, const Material& material, int pass = ALL_PASSES);
/// The same as a plain copy, alpha included.
void DrawFullViewport(const TexturePtr& texture);

/// Stretches `source` over all of `destination` (null is the screen), which must be another texture.
void Blit(const TexturePtr& source, const RenderTarget& destination);
void Blit(const TexturePtr& source, const RenderTarget& destination, const Material& material, int pass = ALL_PASSES);

/// The texture that a display's picture is drawn into, to be sampled by an effect while drawing goes on into
/// another target. Null without a context.
RenderTexturePtr ScreenTexture(int display = 0);
/// What was last rendered for a display, opaque. Empty without a context.
Image ReadScreen(int display = 0);
/// The colours last rendered for a display, into `picture`, whose memory is kept when its size is right; alpha is
/// left as drawn. False without a context.
bool ReadScreenColours(Image& picture, int display = 0);
/// Waits until everything asked for has been drawn.
void Finish();

bool HasContext();
int MaxTextureSize();
/// For a loading screen that hides everything: while on, where the driver builds a program's code at its first draw,
/// the draws of cameras that a later one clears over on all of their display wait for workers to draw them on their
/// own contexts first, so that the driver has their code ready when they are made. The picture is the same; what is
/// held is drawn in the first frame after its rehearsal. Off ends the workers.
void RehearseHiddenDraws(bool on);
/// While rehearsals are waiting or under way: until then the draws that they stand for are left out.
bool IsRehearsing();
/// Drops the cached shaders, textures, meshes and materials that nothing uses, the idle pooled render textures, and
/// the sky box's cube while no sky box is set.
void UnloadUnusedAssets();

struct Statistics {
    /// Since the last frame began to render.
    int drawCalls = 0, clears = 0;
    /// Alive now.
    int textures = 0, glObjects = 0;
};
Statistics GetStatistics();

/// For the runtime. Stop logs an error if GL objects are still alive.
void Start(bool hasContext);
void Stop();
/// Renders the enabled cameras, and shows each active display its picture.
void RenderFrame();

} // namespace Engine::Graphics
