/*
 * Renders the frame: RenderCameras sorts the cameras and passes them to Render, which runs the
 * hooks, sets the target and goes on to DrawView, either directly or by way of a texture that
 * image effects then work on. DrawView clears, collects the renderers into a draw list and draws
 * it, or shows a picture kept from earlier. Hooks may call Render for another camera, so the stack
 * `_rendering` tells the nesting level. After the cameras the renderers learn whether they were
 * seen, and idle temporary textures age.
 */
#include "engine/graphics/internal/stage.h"

#include "engine/base/log.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/gl/device.h"
#include "engine/graphics/graphics.h"
#include "engine/graphics/light.h"
#include "engine/graphics/material.h"
#include "engine/graphics/renderer.h"
#include "engine/host/host.h"

#include <algorithm>

namespace Engine {
namespace {

Stage* current = nullptr;

/// By index, since a hook may add or destroy components.
template <class Hook, class Call>
void ForEachHook(const Camera& camera, Call&& call) {
    const auto& components = camera.Object().Components();
    for (std::size_t i = 0; i < components.size(); ++i)
        if (Hook* hook = components[i]->IsActiveAndEnabled() ? dynamic_cast<Hook*>(components[i]) : nullptr)
            Log::Guarded(camera.Object().Name(), [&] { call(*hook); });
}

/// An image effect may blend the camera's picture over what is there.
bool CoversAll(const Camera& camera) {
    const auto& components = camera.Object().Components();
    return (camera.clearMode == ClearMode::SolidColor || camera.clearMode == ClearMode::Skybox) &&
           camera.viewport == Rect{0, 0, 1, 1} && std::ranges::none_of(components, [](const Component* component) {
               return component->IsActiveAndEnabled() && dynamic_cast<const ImageEffect*>(component);
           });
}

bool HasSomewhereToDraw(const Camera& camera) {
    const RenderTarget& target = camera.target;
    const bool exists = target.texture || Host::Current().displays->IsActive(target.display);
    return exists && camera.PixelWidth() > 0 && camera.PixelHeight() > 0;
}

} // namespace

Stage::Stage() {
    current = this;
}

Stage::~Stage() {
    current = nullptr;
}

Stage& Stage::Current() {
    if (!current)
        throw std::logic_error("no application is running");
    return *current;
}

void Stage::RenderCameras() {
    // A copy, so that hooks which change `cameras` do not disturb the loop below. The instance id
    // settles equal depths the same way in each frame.
    _frameCameras = cameras;
    std::ranges::sort(_frameCameras, {},
                      [](const Camera* camera) { return std::pair(camera->depth, camera->InstanceId()); });
    for (Camera* camera : _frameCameras)
        if (camera->IsActiveAndEnabled())
            Render(*camera, {});
    // A camera rendered on its own, outside a frame, must not look at cameras that may have gone since.
    _frameCameras.clear();
    UpdateVisibility();
    temporaries.Age();
}

void Stage::Render(Camera& camera, const Replacement& replacement) {
    // A hook that renders its own camera, directly or through another, would otherwise recurse
    // without end.
    if (!Graphics::HasContext() || std::ranges::count(_rendering, &camera) > 0)
        return;
    _rendering.push_back(&camera);
    // A deque keeps references to its elements valid when it grows at the end, and DrawView may
    // still hold its list while a nested camera adds one.
    if (_drawLists.size() < _rendering.size())
        _drawLists.emplace_back();

    int effectCount = 0;
    if (!replacement.shader) {
        ForEachHook<CameraHooks>(camera, [&](CameraHooks& hooks) { hooks.OnPreRender(camera); });
        ForEachHook<ImageEffect>(camera, [&](ImageEffect&) { ++effectCount; });
    }
    // A camera drawn over is hidden, and so is one that draws into a temporary texture for it.
    Gl::Device& device = *Gl::Device::Current();
    // Outside RenderCameras `_frameCameras` is empty, so a camera on a display is then not hidden.
    // Only a strictly greater depth counts as drawn over.
    const bool hidden = camera.target.texture
                            ? device.IsHidden() && temporaries.Contains(*camera.target.texture)
                            : std::ranges::any_of(_frameCameras, [&](const Camera* later) {
                                  return later->depth > camera.depth && later->IsActiveAndEnabled() &&
                                         !later->target.texture && later->target.display == camera.target.display &&
                                         CoversAll(*later);
                              });
    const bool wasHidden = device.SetHidden(hidden);
    // The return in here leaves only the lambda, so the hidden flag and `_rendering` are still
    // restored below.
    Log::Guarded(camera.Object().Name(), [&] {
        if (!HasSomewhereToDraw(camera))
            return;
        const Graphics::TargetScope scope(camera.target);
        Graphics::SetViewport(camera.PixelRect());
        if (effectCount > 0)
            DrawThroughEffects(camera, effectCount);
        else
            DrawView(camera, replacement);
    });
    device.SetHidden(wasHidden);
    _rendering.pop_back();
}

void Stage::DrawView(Camera& camera, const Replacement& replacement) {
    Gl::Device& device = *Gl::Device::Current();
    device.Context().view = View(camera);
    const bool toSky = camera.clearMode == ClearMode::Skybox;
    // A sky clears the colour too, so the background colour shows where no skybox is set.
    if (camera.clearMode == ClearMode::SolidColor || toSky)
        device.ClearColor(camera.backgroundColor);
    if (camera.clearMode != ClearMode::Nothing)
        device.ClearDepth();
    if (toSky && renderSettings.skybox && !replacement.shader)
        DrawSky(camera);

    DrawList& list = _drawLists[_rendering.size() - 1];
    // The view is copied, since a nested camera puts its own into the device context.
    list.Collect(camera, View(device.Context().view), renderers, replacement);
    bool keep = false;
    if (replacement.shader || !ShowKeptPicture(camera, list, keep)) {
        const int held = device.HeldDraws();
        list.Draw(camera);
        // A picture with draws left out is not kept.
        if (keep && device.HeldDraws() == held)
            KeepPicture(camera);
    }
    if (!replacement.shader)
        ForEachHook<CameraHooks>(camera, [&](CameraHooks& hooks) { hooks.OnPostRender(camera); });
}

void Stage::DrawThroughEffects(Camera& camera, int effectCount) {
    Gl::Device& device = *Gl::Device::Current();
    const Rect area = camera.PixelRect();
    RenderTexturePtr source = RenderTexture::GetTemporary(int(area.width), int(area.height), DepthBuffer::Bits24);
    {
        RenderTexture& target = device.Surface();
        const Graphics::TargetScope scope(source);
        // These modes build on what the target already shows, so the picture starts from a copy of
        // it. Depth is cleared here as well, because DrawView leaves it alone under
        // ClearMode::Nothing.
        if (camera.clearMode != ClearMode::SolidColor && camera.clearMode != ClearMode::Skybox)
            device.Copy(target, area);
        device.ClearDepth();
        DrawView(camera, {});
    }
    ForEachHook<ImageEffect>(camera, [&](ImageEffect& effect) {
        // With three effects the count falls to 2, 1 and 0: the first two draw into a new texture
        // that becomes the next source, and the third draws into the camera's own target.
        if (--effectCount <= 0) {
            effect.OnRenderImage(source);
            return;
        }
        RenderTexturePtr next = RenderTexture::GetTemporary(source->Width(), source->Height());
        const Graphics::TargetScope scope(next);
        Graphics::Clear(Color::Clear());
        effect.OnRenderImage(source);
        source = std::move(next);
    });
}

// A view has to repeat before it is kept: the first frame stores its signature, the second matches
// and sets `keep`, so the picture is copied, and from the third it is shown. A view that changes
// in each frame therefore costs no copies.
bool Stage::ShowKeptPicture(Camera& camera, const DrawList& list, bool& keep) {
    KeptPicture& kept = camera._kept;
    if (!camera.keepsPicture || camera.clearMode != ClearMode::SolidColor) {
        kept = {};
        return false;
    }
    Gl::Device& device = *Gl::Device::Current();
    const Rect area = device.Viewport();
    _signature.clear();
    AppendBytes(_signature, device.Context().view.viewProjection);
    // Only the size counts, so a viewport moved within the target can still use the picture.
    AppendBytes(_signature, area.Size());
    AppendBytes(_signature, camera.backgroundColor);
    AppendBytes(_signature, globals.Changes());
    list.Sign(_signature);
    const bool same = _signature == kept.signature;
    if (same && kept.holds) {
        // A software driver would copy it on this thread, once its drawing threads had finished all they were given.
        if (device.IsSoftware() && !pixels)
            pixels = Material::Create("Effects/Pixels");
        if (device.IsSoftware() && pixels && pixels->GetShader())
            Graphics::DrawFullViewport(kept.picture, *pixels);
        else
            device.Copy(*kept.picture, kept.picture->Area());
        return true;
    }
    // Swapped rather than copied, so both buffers keep their memory. `holds` stays false until
    // KeepPicture has stored a picture for this signature.
    std::swap(_signature, kept.signature);
    kept.holds = false;
    keep = same;
    return false;
}

// Into a texture of the viewport's size, from the target that the camera has just drawn.
void Stage::KeepPicture(Camera& camera) {
    Gl::Device& device = *Gl::Device::Current();
    KeptPicture& kept = camera._kept;
    const Rect area = device.Viewport();
    if (!kept.picture || kept.picture->Area().Size() != area.Size())
        kept.picture = RenderTexture::Create(int(area.width), int(area.height), DepthBuffer::None);
    // Read before Push makes the picture the target.
    RenderTexture& surface = device.Surface();
    device.Push(kept.picture);
    device.Copy(surface, area);
    device.Pop();
    kept.holds = true;
}

// A cube around the camera; the sky's shaders turn it with the view alone and draw it behind everything.
void Stage::DrawSky(const Camera& camera) {
    if (!skyMesh) {
        MeshData cube;
        // The bits of the corner number pick the signs of x, y and z: corner 5 is (1, -1, 1).
        for (int corner = 0; corner < 8; ++corner)
            cube.vertices.push_back({corner & 1 ? 1.0f : -1.0f, corner & 2 ? 1.0f : -1.0f, corner & 4 ? 1.0f : -1.0f});
        cube.subMeshes = {{0, 1, 3, 0, 3, 2, 4, 7, 5, 4, 6, 7, 0, 4, 5, 0, 5, 1,
                           2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3}};
        skyMesh = Mesh::Create(std::move(cube));
    }
    Graphics::DrawMesh(*skyMesh, Matrix4x4::Translate(camera.Object().Position()), *renderSettings.skybox);
}

void Stage::UpdateVisibility() {
    _changedRenderers.clear();
    // The exchange clears `_seen` for the next frame. SetVisible runs only in the second loop,
    // when the walk over `renderers` is done.
    for (Renderer* renderer : renderers)
        if (std::exchange(renderer->_seen, false) != renderer->_visible)
            _changedRenderers.push_back(renderer);
    for (Renderer* renderer : _changedRenderers)
        if (renderer->IsActiveAndEnabled())
            renderer->SetVisible(!renderer->_visible);
}

// The first light in the list whose mask holds the layer wins; the result is null when there is
// none.
const Light* Stage::LightFor(int layer) const {
    for (const Light* light : lights)
        if (light->cullingMask & Layers::Bit(layer))
            return light;
    return nullptr;
}

} // namespace Engine
