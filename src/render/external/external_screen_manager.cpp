/*
 * Reduces the display count and the mirroring choice to one screen status, and builds or tears
 * down the external output when that status changes. The handlers mostly write to States, and its
 * change events lead back into the other handlers here. All state sits in one Output, and the
 * first access through TheOutput subscribes to those events and runs the handlers once to catch
 * up.
 */
#include "render/external/external_screen_manager.h"

#include "core/state/states.h"
#include "engine/base/log.h"
#include "engine/host/host.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"

using namespace Engine;
using Orvane::States::DisplayMode;

namespace Orvane {
namespace {

constexpr Color EXTERNAL_CLEAR{1, 0.92156863f, 0.015686275f, 1};

// The cameras, their scripts and the external texture exist together, from EnableExternalCameras
// to DisableExternalCameras; outside that time they are null.
struct Output {
    Event<bool> displaysChanged, externalScreenChanged;
    RenderTexturePtr externalTexture, dummy;
    Handle<Camera> externalCamera, deviceCamera;
    Handle<CameraRenderTexture> externalTextureScript, deviceTextureScript;
    std::vector<Connection> connections;
    int displayCount = 0;
    bool started = false;
};

Displays& TheDisplays() {
    return *Host::Current().displays;
}

void Start(Output& output) {
    // Set before anything else: the handlers called below come back through TheOutput, which would
    // otherwise start a second time.
    output.started = true;
    output.dummy = RenderTexture::Create(1, 1, DepthBuffer::Bits24);
    // Recorded before the frame check is connected, so that the first frame does not report the
    // displays already present as a change.
    output.displayCount = TheDisplays().Count();
    // The host's list changes only between frames.
    output.connections.push_back(Application::Current().FrameStarted.Connect([] {
        Output& output = Application::Service<Output>();
        if (const int count = TheDisplays().Count(); count != output.displayCount) {
            output.displayCount = count;
            ExternalScreenManager::HandleEngineDisplaysChanged();
        }
    }));
    output.connections.push_back(
        States::OnMirroringChanged().Connect([] { ExternalScreenManager::HandleMirroringChanged(); }));
    output.connections.push_back(
        States::OnScreenStatusChanged().Connect([] { ExternalScreenManager::HandleScreenStatusChanged(); }));
    output.connections.push_back(
        States::OnDisplayModeChanged().Connect([] { ExternalScreenManager::HandleDisplayModeChanged(); }));
    // The status is settled before the display mode is checked, because that check reads the
    // status.
    ExternalScreenManager::HandleEngineDisplaysChanged();
    ExternalScreenManager::HandleMirroringChanged();
    ExternalScreenManager::HandleDisplayModeChanged();
    // A status that was already External when it was loaded raised nothing.
    if (States::GetScreenStatus() == ScreenStatus::External && !output.externalTexture)
        ExternalScreenManager::HandleScreenStatusChanged();
}

Output& TheOutput() {
    Output& output = Application::Service<Output>();
    if (!output.started)
        Start(output);
    return output;
}

const char* Described(const RenderTexturePtr& texture) {
    return texture ? "NOT NULL" : " NULL";
}

// The camera is added before the script, whose OnCreate looks it up on the same object. The script
// is handed back through the reference.
Camera& Presenter(const char* name, Handle<CameraRenderTexture>& script) {
    SceneObject& object = SceneObject::Create(name);
    object.SurviveSceneLoads();
    Camera& camera = object.AddComponent<Camera>(CameraSettings{.cullingMask = 0});
    script = &object.AddComponent<CameraRenderTexture>();
    return camera;
}

// Does nothing without a camera. The camera is pointed at the dummy first, so it lets go of its
// display before it is destroyed; both handles end null, which makes the next
// EnableExternalCameras build a new presenter.
void Retire(Handle<Camera>& camera, Handle<CameraRenderTexture>& script, const RenderTexturePtr& dummy, float depth) {
    if (!camera)
        return;
    camera->target = dummy;
    camera->depth = depth;
    script = nullptr;
    camera->Object().DestroyImmediate();
    camera = nullptr;
}

std::string_view StatusName(ScreenStatus status) {
    return status == ScreenStatus::Device ? "Device" : status == ScreenStatus::Mirroring ? "Mirroring" : "External";
}

std::string_view ModeName(DisplayMode mode) {
    return mode == DisplayMode::Plain ? "Plain" : mode == DisplayMode::Anaglyph ? "Anaglyph" : "StereoTV";
}

} // namespace

Event<bool>& ExternalScreenManager::DisplaysChanged() {
    return TheOutput().displaysChanged;
}

Event<bool>& ExternalScreenManager::ExternalScreenChanged() {
    return TheOutput().externalScreenChanged;
}

bool ExternalScreenManager::HasExternalTexture() {
    return TheOutput().externalTexture != nullptr;
}

bool ExternalScreenManager::HasMultipleDisplays() {
    return TheDisplays().Count() > 1;
}

// The reference is to the stored pointer itself, which changes when the output is rebuilt or torn
// down. Copy it to keep the texture.
const RenderTexturePtr& ExternalScreenManager::ExternalTexture() {
    return TheOutput().externalTexture;
}

Camera* ExternalScreenManager::ExternalCamera() {
    return TheOutput().externalCamera;
}

Camera* ExternalScreenManager::DeviceCamera() {
    return TheOutput().deviceCamera;
}

CameraRenderTexture* ExternalScreenManager::ExternalTextureScript() {
    return TheOutput().externalTextureScript;
}

CameraRenderTexture* ExternalScreenManager::DeviceTextureScript() {
    return TheOutput().deviceTextureScript;
}

// Undoes the crop with which DeviceCamera shows the external texture. Without an external output,
// or with an empty device viewport, the point comes back unchanged.
Vector2 ExternalScreenManager::ConvertPosition(Vector2 point) {
    const Output& output = TheOutput();
    if (!output.externalTexture || !output.deviceCamera)
        return point;
    const float w = float(output.externalTexture->Width()), h = float(output.externalTexture->Height());
    const float pw = float(output.deviceCamera->PixelWidth()), ph = float(output.deviceCamera->PixelHeight());
    if (pw <= 0 || ph <= 0)
        return point;
    // The device is narrower than the texture, so heights match and the sides are cut. With a
    // 2000x1000 texture on a 500x500 device, s is 2 and 250 device pixels are hidden on the left,
    // so (0, 0) becomes (500, 0) and the centre (250, 250) becomes (1000, 500).
    if (pw / ph < w / h) {
        const float s = h / ph;
        return {s * ((w * ph / h - pw) / 2 + point.x), s * point.y};
    }
    // Here widths match and the top and bottom are cut. With a 1000x1000 texture on a 500x250
    // device, s is 2 and 125 device pixels are hidden below, so (0, 0) becomes (0, 250).
    const float s = w / pw;
    return {s * point.x, s * ((h * pw / w - ph) / 2 + point.y)};
}

Vector2 ExternalScreenManager::ConvertPositionForStereo(Vector2 point) {
    const Output& output = TheOutput();
    if (!output.externalTexture || !output.deviceCamera)
        return point;
    const float w = float(output.externalTexture->Width()), h = float(output.externalTexture->Height());
    const float pw = float(output.deviceCamera->PixelWidth()), ph = float(output.deviceCamera->PixelHeight());
    const float a = pw / ph, c = w / h;
    const Vector2 n{point.x / pw, point.y / ph};
    const Vector2 offset = c > a ? Vector2{(0.5f - a / c) * 0.25f, 0} : Vector2{0, (0.5f - c / a) * 0.25f};
    return {(offset.x + n.x) * w, (offset.y + n.y) * h};
}

// Handlers of DisplaysChanged run before the status is brought up to date, so during the event
// States may still give the old one.
void ExternalScreenManager::HandleEngineDisplaysChanged() {
    Output& output = TheOutput();
    if (output.displaysChanged.HasHandlers())
        output.displaysChanged.Raise(HasMultipleDisplays());
    HandleMirroringChanged();
}

// With one display the mirroring choice is ignored but not altered, so it counts again when a
// second display appears. Only the status is written here; the cameras follow through
// HandleScreenStatusChanged.
void ExternalScreenManager::HandleMirroringChanged() {
    if (!HasMultipleDisplays())
        States::SetScreenStatus(ScreenStatus::Device);
    else
        States::SetScreenStatus(States::IsMirroring() ? ScreenStatus::Mirroring : ScreenStatus::External);
}

void ExternalScreenManager::HandleScreenStatusChanged() {
    const ScreenStatus status = States::GetScreenStatus();
    Log::Info("HandleScreenStatusChanged screenStatus = {}, displayMode = {}", StatusName(status),
              ModeName(States::GetDisplayMode()));
    // The display is switched on before its size is read and a camera is aimed at it. External
    // with a single display is treated as no external output.
    if (status == ScreenStatus::External && HasMultipleDisplays()) {
        TheDisplays().SetActive(EXTERNAL_DISPLAY, true);
        EnableExternalCameras();
        return;
    }
    DisableExternalCameras();
    // StereoTV exists only in the External status, so leaving that status falls back to Plain.
    if (States::GetDisplayMode() == DisplayMode::StereoTV)
        States::SetDisplayMode(DisplayMode::Plain);
}

// Turns down a StereoTV choice made outside External. Plain passes straight through, so the
// correction does not set off another.
void ExternalScreenManager::HandleDisplayModeChanged() {
    Log::Info("ExternalScreenManager HandleDisplayModeChanged");
    if (States::GetScreenStatus() != ScreenStatus::External && States::GetDisplayMode() == DisplayMode::StereoTV)
        States::SetDisplayMode(DisplayMode::Plain);
}

// May be called again while the output is up: cameras are reused, and the texture is replaced only
// when the second display's size has changed.
void ExternalScreenManager::EnableExternalCameras() {
    Output& output = TheOutput();
    if (!HasMultipleDisplays())
        return;
    Log::Info("Enable external cameras, external texture is {}", Described(output.externalTexture));
    const DisplayInfo second = TheDisplays().Info(EXTERNAL_DISPLAY);
    if (output.externalTexture &&
        (output.externalTexture->Width() != second.width || output.externalTexture->Height() != second.height))
        output.externalTexture.reset();
    if (!output.externalTexture)
        output.externalTexture = RenderTexture::Create(second.width, second.height, DepthBuffer::Bits24);
    if (!output.deviceCamera)
        output.deviceCamera = &Presenter("DeviceCamera", output.deviceTextureScript);
    if (!output.externalCamera)
        output.externalCamera = &Presenter("ExternalCamera", output.externalTextureScript);

    Camera& external = *output.externalCamera;
    external.target = RenderTarget::Display(EXTERNAL_DISPLAY);
    external.clearMode = ClearMode::SolidColor;
    external.backgroundColor = EXTERNAL_CLEAR;
    external.depth = EXTERNAL_DEPTH;
    // Whole pixels: an odd height is truncated, as for every interface camera.
    external.orthographicSize = float(external.PixelHeight() / 2); // NOLINT(bugprone-integer-division)
    // Assigned on every call, not just for new cameras, because the texture may have been replaced
    // above.
    output.externalTextureScript->activeTexture = output.externalTexture;

    Camera& device = *output.deviceCamera;
    device.target = RenderTarget::Display(0);
    device.clearMode = ClearMode::SolidColor;
    device.backgroundColor = Color::Black();
    device.depth = DEVICE_DEPTH;
    output.deviceTextureScript->activeTexture = output.externalTexture;

    // Raised last, so that handlers find both cameras and the texture in place.
    if (output.externalScreenChanged.HasHandlers())
        output.externalScreenChanged.Raise(true);
}

// Harmless when nothing is set up, though handlers are still told false.
void ExternalScreenManager::DisableExternalCameras() {
    Output& output = TheOutput();
    Log::Info("Disable external cameras, external texture is {}", Described(output.externalTexture));
    Retire(output.externalCamera, output.externalTextureScript, output.dummy, EXTERNAL_DEPTH);
    Retire(output.deviceCamera, output.deviceTextureScript, output.dummy, DEVICE_DEPTH);
    // The local copy holds the old texture until the function returns, so handlers still using it
    // do not lose it in the middle of the event.
    const RenderTexturePtr old = std::exchange(output.externalTexture, nullptr);
    if (output.externalScreenChanged.HasHandlers())
        output.externalScreenChanged.Raise(false);
    // The second display may be the very thing that went away, and then there is nothing to switch
    // off.
    if (TheDisplays().Count() > EXTERNAL_DISPLAY)
        TheDisplays().SetActive(EXTERNAL_DISPLAY, false);
    (void)old;
}

void MakeExternalScreenManagerParts() {
    Engine::Application::Make<Output>();
}

} // namespace Orvane
