/*
 * Switches the listed cameras between two states: enabled and drawn by the engine, or disabled and
 * drawn from OnPreRender. Update picks the state from the blur setting and the device check made
 * in OnCreate, and touches the Enabled flags only when the answer changes. A frame in the blur
 * state sets the keyword, renders the lists unless a ready picture was supplied, and blurs last,
 * so what these cameras draw can only read a copy made earlier.
 */
#include "render/effects/cameras_effects_manager.h"

#include "core/device/features_availability.h"
#include "engine/graphics/graphics.h"
#include "engine/host/screen.h"
#include "engine/runtime/application.h"

#include <algorithm>

using namespace Engine;

namespace Orvane {
namespace {

/// Proportions closer than this count as the same.
constexpr float ASPECT_TOLERANCE = 0.001f;

struct Current {
    Handle<CamerasEffectsManager> instance;
};

Handle<CamerasEffectsManager>& TheInstance() {
    return Application::Service<Current>().instance;
}

// Dead handles go first, because the sort reads each depth through its handle. Cameras of equal
// depth keep the order they were added in; a depth changed later counts only from the next sort.
void SortByDepth(CamerasEffectsManager::CameraList& cameras) {
    std::erase_if(cameras, [](const Handle<Camera>& camera) { return !camera; });
    std::ranges::stable_sort(cameras, {}, [](const Handle<Camera>& camera) { return camera->depth; });
}

// Takes out every entry for the camera, so one call undoes repeated adds.
void Remove(CamerasEffectsManager::CameraList& cameras, const Camera& camera) {
    std::erase_if(cameras, [&](const Handle<Camera>& each) { return !each || each.Get() == &camera; });
}

float ScreenAspect() {
    return float(Screen::Width()) / float(std::max(Screen::Height(), 1));
}

} // namespace

CamerasEffectsManager* CamerasEffectsManager::Instance() {
    return TheInstance();
}

void CamerasEffectsManager::OnCreate() {
    TheInstance() = this;
    // Decided once, here: without a graphics context the resources are not even checked, and the
    // blur state never begins.
    _canUseBlurEffect = Graphics::HasContext() && blurEffect.CheckResources();
}

void CamerasEffectsManager::OnDestroy() {
    DisableAllEffects();
    // A newer manager may have registered itself already; clearing its entry would leave
    // Instance() null while it lives.
    if (TheInstance().Get() == this)
        TheInstance() = nullptr;
}

void CamerasEffectsManager::AddMainCamera(Camera& camera) {
    // Off, the engine goes on rendering it; otherwise nothing would.
    if (_isVisualEffectsActiveBlur)
        camera.SetEnabled(false);
    mainCameras.emplace_back(&camera);
    SortByDepth(mainCameras);
}

void CamerasEffectsManager::RemoveMainCamera(Camera& camera) {
    camera.SetEnabled(true);
    Remove(mainCameras, camera);
}

void CamerasEffectsManager::AddPreBlurCamera(Camera& camera) {
    if (_isVisualEffectsActiveBlur)
        camera.SetEnabled(false);
    preBlurCameras.emplace_back(&camera);
    SortByDepth(preBlurCameras);
}

void CamerasEffectsManager::RemovePreBlurCamera(Camera& camera) {
    camera.SetEnabled(true);
    Remove(preBlurCameras, camera);
}

void CamerasEffectsManager::Update() {
    UpdateSupport();
    // Between frames the cameras' targets say where the picture goes, for whatever projects through them.
    for (const CameraList* list : {&mainCameras, &preBlurCameras})
        for (Camera* camera : *list)
            if (camera)
                camera->target = ContentOutputRenderTexture;
}

void CamerasEffectsManager::UpdateSupport() {
    const bool wanted = FeaturesAvailability::UseBlur() >= 1 && _canUseBlurEffect;
    if (wanted != _isVisualEffectsActiveBlur) {
        if (wanted)
            EnableEffects();
        else
            DisableAllEffects();
    }
    // DisableAllEffects clears the flag itself but EnableEffects does not, so this line is what
    // marks the blur state as begun.
    _isVisualEffectsActiveBlur = wanted;
}

void CamerasEffectsManager::EnableEffects() {
    for (CameraList* list : {&mainCameras, &preBlurCameras}) {
        // Sorting also drops dead handles, which lets the loop below dereference without a check.
        SortByDepth(*list);
        for (Camera* camera : *list)
            camera->SetEnabled(false);
    }
    Shader::SetGlobalKeyword(BLUR_KEYWORD, false);
}

void CamerasEffectsManager::DisableAllEffects() {
    for (CameraList* list : {&mainCameras, &preBlurCameras})
        for (Camera* camera : *list)
            if (camera) {
                camera->target = ContentOutputRenderTexture;
                camera->SetEnabled(true);
            }
    Shader::SetGlobalKeyword(BLUR_KEYWORD, false);
    _isVisualEffectsActiveBlur = false;
}

void CamerasEffectsManager::OnPreRender(Camera&) {
    _blurredLastFrame = false;
    if (_isVisualEffectsActiveBlur)
        RenderCamerasOnlyBlur();
}

// The picture goes straight to its output, and the blur reads it there: the screen's picture too, since it is drawn
// into a texture of the device's. An off-screen copy would add a clear, a full-screen copy and a change of target,
// which on a software driver waits for all the drawing before it.
void CamerasEffectsManager::RenderCamerasOnlyBlur() {
    // The setting is both switch and strength: 1 or more turns the blur on, and the same number
    // says how often the copy's sides are halved.
    blurEffect.downsample = FeaturesAvailability::UseBlur();
    const RenderTexturePtr source = GetCustomContentRenderTexture ? GetCustomContentRenderTexture() : nullptr;
    const RenderTexturePtr content = source ? source : ContentOutputRenderTexture;
    const bool blur = _canUseBlurEffect && (!IsBlurShown || IsBlurShown());
    Shader::SetGlobalKeyword(BLUR_KEYWORD, blur);

    if (!source)
        RenderLists(content);
    if (!blur)
        return;
    const RenderTexturePtr picture = content ? content : Graphics::ScreenTexture();
    if (!picture)
        return;
    Blur(picture, ScreenPartOf(float(picture->Width()) / float(picture->Height())));
}

// Indexing with the size read anew on each pass stays in bounds if a camera's rendering changes
// the list, where iterators could be invalidated.
void CamerasEffectsManager::RenderLists(const RenderTarget& target) {
    for (const CameraList* list : {&mainCameras, &preBlurCameras})
        for (std::size_t i = 0; i < list->size(); ++i)
            if (Camera* camera = (*list)[i]; camera && camera->Object().ActiveInHierarchy()) {
                camera->target = target;
                camera->Render();
                camera->target = ContentOutputRenderTexture;
            }
}

void CamerasEffectsManager::Blur(const RenderTexturePtr& picture, Rect part) {
    // A 1920x1080 picture with a downsample of 2 gets a 480x270 copy.
    const int shift = std::clamp(blurEffect.downsample, 0, 8);
    ChangeTempRTSizeIfNeeded(_blurRT, picture->Width() >> shift, picture->Height() >> shift, DepthBuffer::None);
    blurEffect.Render(picture, part, _blurRT);
    Shader::SetGlobalTexture(BLURRED_TEXTURE, _blurRT);
    _blurredLastFrame = true;
}

Rect CamerasEffectsManager::ScreenPartOf(float aspect) {
    const float screen = ScreenAspect();
    if (std::abs(aspect - screen) <= ASPECT_TOLERANCE)
        return {0, 0, 1, 1};
    if (aspect > screen)
        return {(1 - screen / aspect) / 2, 0, screen / aspect, 1};
    return {0, (1 - aspect / screen) / 2, 1, aspect / screen};
}

bool CamerasEffectsManager::FixScreenAspectRatioIfNeeded(const RenderTexturePtr& source,
                                                         const RenderTexturePtr& destination) {
    if (!source || !destination)
        return false;
    const Rect part = ScreenPartOf(float(source->Width()) / float(source->Height()));
    // The exact comparison works because ScreenPartOf returns this very rectangle for proportions
    // within the tolerance.
    if (part == Rect{0, 0, 1, 1})
        return false;
    const Graphics::TargetScope scope(destination);
    Graphics::DrawQuad(destination->Area(), Material(Shader::Find("Unlit/Texture")), source, part);
    return true;
}

// Halving can bring a small side to 0, as 100 >> 8 does, so each side is at least 1. The depth
// format is not compared; it matters only when a new texture is taken.
void CamerasEffectsManager::ChangeTempRTSizeIfNeeded(RenderTexturePtr& rt, int width, int height, DepthBuffer depth) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (rt && rt->Width() == width && rt->Height() == height)
        return;
    rt = RenderTexture::GetTemporary(width, height, depth);
}

void MakeCamerasEffectsManagerParts() {
    Engine::Application::Make<Current>();
}

} // namespace Orvane
