/*
 * Registers a scene under a given name, whose builder makes a background camera, the interface
 * cameras and a root control with a close button. The button and the back key both lead to the
 * root's Close, which fades the splash in, notes the time and then loads the main scene. That time
 * is kept in a service of the running application, so Register must run before a close or ClosedAt
 * looks for it, and again for each new application.
 */
#include "support/app/side_scene.h"

#include "app/skyloom_app.h"
#include "engine/effects/camera_fade.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/texture.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "platform/embedding/circle_progress_indicator.h"
#include "render/graphics_utils.h"
#include "ui/builder.h"
#include "ui/controls/button.h"
#include "ui/hardware_input_manager.h"
#include "ui/interface_camera.h"

namespace Testing::SideScene {
namespace {

using namespace Engine;
using namespace Orvane::Interface;

/// As long as a movie's.
constexpr float OPENING_FADE_SECONDS = 0.8f, CLOSING_FADE_SECONDS = 1;

struct Record {
    std::optional<std::chrono::steady_clock::time_point> closedAt;
};

Record& TheRecord() {
    return Application::Service<Record>();
}

TexturePtr Splash() {
    return Texture::Load("InterfaceTextures/skyloom" + Orvane::lib::Utils::ScreenProportionsAndOrientation());
}

/// The overlay's root: it pumps the input and lays the overlay out, as a movie player does.
class SideRoot final : public Control {
public:
    void Close() {
        // The button and the back key may both ask while the fade runs; the first call alone
        // starts a fade and a load.
        if (std::exchange(_closing, true))
            return;
        CameraFade::Add(0, Splash()).FadeTo(1, CLOSING_FADE_SECONDS, [] {
            TheRecord().closedAt = std::chrono::steady_clock::now();
            Scene::Load(std::string(Orvane::Skyloom::MAIN_SCENE));
        });
    }

private:
    void Start() override {
        Orvane::Platform::CircleProgressIndicator::Show(false);
        HardwareInputManager::BackPressed().Connect(*this, [this] { Close(); });
        CameraFade::Add(1, Splash()).FadeTo(0, OPENING_FADE_SECONDS, CameraFade::Remove);
    }
    void LateUpdate() override { Layout(nullptr); }

    bool _closing = false;
};

void Build() {
    // The mask is inverted, so this camera leaves the interface layers out.
    SceneObject::Create("Background").AddComponent<Camera>(CameraSettings{.cullingMask = ~InterfaceLayers::MASK});
    InterfaceCamera::CreateAll();
    const Node<SideRoot> root = AttachInterfaceRoot<SideRoot>(SceneObject::Create("SideScene"));
    // The handler keeps a handle and tests it, so that a click after the root is gone does
    // nothing.
    AddIconButton(root, "CloseButton", "Icons/Close")
        .Right(6)
        .Top(6)
        ->OnButtonClick.Connect(*root, [root = Handle<SideRoot>(root)](Button&) {
            if (root)
                root->Close();
        });
}

} // namespace

void Register(std::string_view name) {
    // Several names may be registered in one run; they share one record and so one closing time.
    if (!Application::Has<Record>())
        Application::Make<Record>();
    Scene::Register(std::string(name), Build);
}

std::optional<std::chrono::steady_clock::time_point> ClosedAt() {
    return TheRecord().closedAt;
}

} // namespace Testing::SideScene
