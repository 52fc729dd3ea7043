/*
 * Builds a scene's overlay from a registered template and runs it. The template makes the node
 * tree; OnCreate finds the close button in it, adds the title label and lists both as the controls
 * to fade, and Start connects the close button. Clicks and the back key end in calls to the
 * scene's main script. LateUpdate fades the listed controls in or out from two inputs: a panel
 * that is open or moving, and the flag that touches on the picture set.
 */
#include "movies/spacecraft/scene_interface.h"

#include "core/device/orientation_lock.h"
#include "core/lifecycle/dispatcher.h"
#include "core/sound/audio.h"
#include "core/utils/scene_utils.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "mathlib/numeric/math_ex.h"
#include "movies/spacecraft/scene_main.h"
#include "platform/analytics/analytics.h"
#include "ui/builder.h"
#include "ui/hardware_input_manager.h"
#include "ui/mouse_manager.h"
#include "ui/style/styles.h"
#include "ui/style/ui_utils.h"
#include "ui/templates/toolkit_templates.h"
#include "views/info/info_view.h"

using namespace Engine;
using namespace Orvane::Interface;

namespace Orvane::Skyloom::Spacecraft {
namespace {

constexpr const char* TEMPLATE = "UI/SceneInterface";

void BuildOverlay(SceneObject& root) {
    const Node ui = AttachInterfaceRoot<SceneInterface>(root);
    const Node safeZone = Add<SafeZoneControl>(ui, "SafeZone").Fill();
    safeZone->Automatic = true;
    ui->_safeZoneControl = safeZone;
    AddIconButton(safeZone, "CloseButton", "Icons/Close", ButtonLook::Glass).Right(MARGIN).Top(MARGIN);
    ui->panelManager = &root.AddComponent<PanelManager>();
}

// Empty without a main script or an info object, so the analytics events are still sent, only with
// an empty label.
std::string InfoLabel(const ZKL_SceneMain* main) {
    const SceneInfoObject* info = main ? main->infoObject.Get() : nullptr;
    // The name of the scene's own object, such as "Scene02", which the info object sits on.
    return info ? info->Object().Name() : std::string();
}

} // namespace

void SceneInterface::RegisterTemplates() {
    Scene::RegisterTemplate(TEMPLATE, BuildOverlay);
}

void SceneInterface::OnCreate() {
    Control::OnCreate();
    Dispatcher::Instance()->Ensure();
    Audio::Launch();
    Audio::Hooks().CustomVolume = [] { return 1.0f; };

    if (SceneObject* close = Object().FindDescendant("CloseButton"))
        closeButton = close->GetComponent<Button>();
    if (SafeZoneControl* safeZone = _safeZoneControl.Get()) {
        _dynamicLabel = &Utils::CreateComponent<DynamicLabel>(Templates::DYNAMIC_LABEL, &safeZone->Object());
        _dynamicLabel->LeftButtonClicked().Connect(*this, [this](Button&) {
            Audio::PlayClick();
            OnTargetClick();
        });
        _dynamicLabel->RightButtonClicked().Connect(*this, [this](Button&) {
            Audio::PlayClick();
            OnInfoClick();
        });
        _dynamicLabel->HideLeftButton();
    }
    // LateUpdate fades these two together. Either may be empty, when the button or the safe zone
    // was not found, and the loop there skips it.
    controls = {Handle<Control>(closeButton.Get()), Handle<Control>(_dynamicLabel.Get())};
    if (PanelManager* panels = panelManager.Get())
        panels->RegisterPanel<InfoView>(InfoView::TEMPLATE);
    // Comes after the label is created under the safe zone, so that the recursion reaches it as
    // well.
    UIUtils::ColorizeRecursively(Object());
    HardwareInputManager::BackPressed().Connect(*this, [this] { OnBackButtonPressed(); });
}

void SceneInterface::Start() {
    if (Button* close = closeButton.Get())
        close->OnButtonClick.Connect(*this, [this](Button&) {
            Audio::PlayClick();
            Close();
        });
}

void SceneInterface::ShowInfoPanel() {
    if (PanelManager* panels = panelManager.Get())
        panels->Open<InfoView>();
}

void SceneInterface::CloseInfoPanel() {
    if (PanelManager* panels = panelManager.Get())
        panels->Close<InfoView>();
}

void SceneInterface::UpdateDynamicLabel(std::string_view caption) {
    if (DynamicLabel* label = _dynamicLabel.Get())
        label->SetCaption(caption);
}

void SceneInterface::Close() {
    if (ZKL_SceneMain* main = sceneMain.Get())
        main->CloseForm();
}

void SceneInterface::OnTargetClick() {
    Metrics::Analytics::LogEvent("TargetButton", "Scene", InfoLabel(sceneMain.Get()), true);
    if (ZKL_SceneMain* main = sceneMain.Get())
        main->OnTarget();
}

void SceneInterface::OnInfoClick() {
    PanelManager* panels = panelManager.Get();
    // A press while a panel is open or still moving is dropped before anything is logged or shown.
    if (!panels || panels->IsAnyOpened() || panels->IsAnyAnimating())
        return;
    panels->CloseAll();
    Metrics::Analytics::LogEvent("InfoButton", "Scene", InfoLabel(sceneMain.Get()), true);
    if (ZKL_SceneMain* main = sceneMain.Get())
        main->InfoAppear(true);
}

void SceneInterface::OnBackButtonPressed() {
    const PanelManager* panels = panelManager.Get();
    // The panels get the back press first; the scene closes only when they do not take it, or when
    // there is no panel manager.
    if (!panels || !panels->OnBackButtonPressed())
        Close();
}

void SceneInterface::LateUpdate() {
    Layout(nullptr);
    const PanelManager* panels = panelManager.Get();
    const bool panelShown = panels && (panels->IsAnyOpened() || panels->IsAnyAnimating());
    const float target = panelShown || hideInterface ? 0.0f : 1.0f;
    for (const auto& handle : controls)
        if (Control* control = handle.Get()) {
            // At 2 alpha a second a whole fade lasts half a second, whatever the frame rate: about
            // 0.033 a frame at 60 frames a second.
            MathLib::MathEx::go_to(control->alpha, target, FADE_RATE * Time::DeltaTime());
            // Half alpha is the border for input: a control fading out stops taking clicks before
            // it is gone, and one fading in takes them only once it is more than half visible.
            if (control->MouseControl() != (control->alpha > 0.5f))
                control->SetMouseControl(control->alpha > 0.5f);
            // A control at alpha 0 is switched off entirely. Its alpha is driven from here and not
            // by the control itself, so it can still be raised and the object switched on again.
            if (control->Object().ActiveSelf() != (control->alpha > 0))
                control->Object().SetActive(control->alpha > 0);
        }
    // A third of the screen's width in interface units: 1200 pixels at a scale of 2 are 600 units,
    // which gives a limit of 200. Set each frame, so it follows a change of window size or scale.
    if (DynamicLabel* label = _dynamicLabel.Get())
        label->CaptionLimit = float(Screen::Width()) / PixelScale() / 3;
}

// A touch that finds the buttons hidden shows them as it begins and marks itself used. OnClick of
// that same touch then leaves them shown, and OnEnd clears the mark for the next one. The click
// has to arrive before OnEnd, or one tap would show the buttons and hide them again.
void SceneInterface::OnBegin(Vector2 /*pos*/) {
    if (hideInterface) {
        hideInterface = false;
        touchUsed = true;
    }
}

void SceneInterface::OnClick(Vector2 /*pos*/) {
    if (!hideInterface && !touchUsed)
        hideInterface = true;
}

void SceneInterface::OnEnd() {
    touchUsed = false;
}

void SceneInterface::OnFocus(bool focused) {
    if (focused)
        FullscreenPlugin().SetFullscreen(true);
}

void SceneInterface::OnDestroy() {
    MouseManager::UnregisterAll();
    controls.clear();
    Control::OnDestroy();
}

} // namespace Orvane::Skyloom::Spacecraft
