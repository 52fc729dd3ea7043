/*
 * Finds labels as a person would see them and sets up a stage on which a test builds controls.
 * Text lookups pass through IsShown, so hidden, faded or clipped labels do not count. A lookup
 * without a match gives null, which Require turns into an exception that lists the texts on show.
 */
#include "support/ui/ui_driver.h"

#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "support/basics/runs.h"
#include "ui/containers/clipping_panel.h"
#include "ui/interface_camera.h"
#include "ui/templates/toolkit_templates.h"

#include <algorithm>

namespace Testing {
namespace {

using namespace Engine;
using namespace Orvane::Interface;

class StageRoot final : public Control {
    void LateUpdate() override { Layout(nullptr); }
};

std::vector<SpriteText*> ShownLabels() {
    std::vector<SpriteText*> labels = Scene::FindComponents<SpriteText>();
    std::erase_if(labels, [](const SpriteText* label) { return label->Text().empty() || !IsShown(*label); });
    return labels;
}

} // namespace

Control* FindControl(std::string_view path) {
    return Control::Of(Scene::Find(path));
}

// Judges a control by its centre alone: one whose centre is off the screen counts as hidden even
// if an edge still shows. An alpha of exactly 0.5 still counts as shown.
bool IsShown(const Control& control) {
    const Vector2 centre = UiDriver::CenterOf(control);
    if (!control.Object().ActiveInHierarchy() || control.FinalAlpha() < 0.5f ||
        !Control::InRect({}, Screen::Size(), centre))
        return false;
    std::vector<ClippingPanel*> clips = Scene::FindComponents<ClippingPanel>();
    // Only panels that clip the control's own layer matter. With none left the control is
    // unclipped; otherwise its centre must lie in at least one of them.
    std::erase_if(clips,
                  [&](const ClippingPanel* clip) { return Layers::Find(clip->layerName) != control.Object().Layer(); });
    return clips.empty() ||
           std::ranges::any_of(clips, [&](const ClippingPanel* clip) { return clip->HitTest(centre); });
}

// Of several shown labels with the same text, the one with the smallest z wins; at equal z the
// first one found stays.
SpriteText* FindText(std::string_view text) {
    SpriteText* front = nullptr;
    for (SpriteText* label : ShownLabels())
        if (label->Text() == text && (!front || label->Object().Position().z < front->Object().Position().z))
            front = label;
    return front;
}

std::vector<std::string> VisibleTexts() {
    std::vector<std::string> texts;
    for (const SpriteText* label : ShownLabels())
        texts.push_back(label->Text());
    return texts;
}

Control& UiDriver::Require(Control* control, std::string_view wanted) {
    if (control)
        return *control;
    std::string message = "nothing on the screen is \"" + std::string(wanted) + "\"; it shows:";
    for (const std::string& text : VisibleTexts())
        message += " [" + text + "]";
    throw std::runtime_error(message);
}

void UiDriver::ScrollToText(const Control& list, std::string_view text) {
    constexpr int MAX_NOTCHES = 200;
    constexpr double GLIDE_SECONDS = 1;
    // The label must belong to this list, so the same text elsewhere on the screen does not end
    // the search.
    const auto inside = [&] {
        const SpriteText* label = FindText(text);
        return label && label->Object().IsChildOf(list.Object());
    };
    if (inside())
        return;
    // One huge turn takes the list to one end, and the longer wait lets it settle. The search then
    // goes the other way a notch at a time, so it covers the list wherever it stood before.
    Wheel(CenterOf(list), 1e4f);
    Wait(4 * GLIDE_SECONDS);
    for (int notch = 0; notch < MAX_NOTCHES && !inside(); ++notch) {
        Wheel(CenterOf(list), -1);
        // Lets the glide finish before looking again; otherwise the label could be judged while
        // still moving.
        Wait(GLIDE_SECONDS);
    }
    Require(FindText(text), text);
}

namespace {

/// The toolkit's run unless the test names one of a layer above.
DriverOptions WithRun(DriverOptions options) {
    if (!options.makeRun)
        options.makeRun = Runs::Ui;
    return options;
}

} // namespace

UiStage::UiStage(const DriverOptions& options) : UiDriver(WithRun(options)) {
    StartToolkit();
    // This camera draws every layer but the interface's, which are left to the interface cameras
    // made next.
    SceneObject::Create("Background").AddComponent<Camera>(CameraSettings{.cullingMask = ~InterfaceLayers::MASK});
    InterfaceCamera::CreateAll();
    _root = AttachInterfaceRoot<StageRoot>(SceneObject::Create("Stage"));
    Step();
}

SceneObject& UiStage::Build(const std::function<void(SceneObject&)>& builder) {
    SceneObject& object = Scene::Build("Subject", &_root->Object(), builder);
    // Runs a frame, in which the root lays itself out, before the test gets the object.
    Step();
    return object;
}

} // namespace Testing
