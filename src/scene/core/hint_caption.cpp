/*
 * Puts one caption at a time into the scene and counts down the seconds until it goes.
 * RegisterTemplates must run before the first caption, since ShowLine creates it from the template
 * of that name. The public show calls differ only in their text and parent; ShowLine does the work
 * for them.
 */
#include "scene/core/hint_caption.h"

#include "core/localization/localization.h"
#include "core/utils/pixel_scale.h"
#include "core/utils/text_utils.h"
#include "engine/graphics/material.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "engine/text/text_mesh.h"
#include "ui/interface_camera.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr float SECONDS_SHOWN = 4;
constexpr int CHARACTERS_PER_LINE = 50;

} // namespace

void HintCaption::RegisterTemplates() {
    Scene::RegisterTemplate("StereoInfo", [](SceneObject& root) {
        root.SetLayer(Interface::InterfaceLayers::INTERFACE);
        root.SetLocalPosition({0, 0, 5});
        root.AddComponent<TextMesh>("", TextStyle{.alignment = TextAlignment::Center})
            .SetSharedMaterial(Material::Create("Text/Halo"));
    });
}

void HintCaption::ShowStereoInfo() {
    Show("StereoInfoBody", nullptr);
}

void HintCaption::ShowViewMode(bool orrery, SceneObject& animator) {
    Show(orrery ? "ORRERY_VIEW_MODE" : "PROPORTIONAL_VIEW_MODE", &animator);
}

void HintCaption::ShowText(const std::string& text) {
    ShowLine(text, nullptr);
}

std::string HintCaption::Text() const {
    return _caption ? _line : std::string();
}

const TextMesh* HintCaption::Caption() const {
    return _caption ? _caption->GetComponent<TextMesh>() : nullptr;
}

void HintCaption::Show(std::string_view textKey, SceneObject* parent) {
    ShowLine(Localization::Localize(textKey), parent);
}

void HintCaption::ShowLine(const std::string& line, SceneObject* parent) {
    // The old caption goes first, so two never overlap; if no new one can be made, none is left.
    CloseStereoInfo();
    auto* text = Scene::Instantiate<TextMesh>("StereoInfo", parent);
    if (!text)
        return;
    // The size depends on the screen's shape, which is why UpdateStereoInfo drops the caption when
    // the screen changes.
    text->SetFontSize(Screen::Width() > Screen::Height() ? 40 : Mathf::RoundToInt(15 * Utils::PixelScale(1)));
    text->SetText(Utils::AlignText(line, CHARACTERS_PER_LINE).text);
    _caption = &text->Object();
    // Kept unwrapped for Text(), which ignores it once the caption is gone.
    _line = line;
    _secondsLeft = SECONDS_SHOWN;
    _screenSize = Screen::Size();
}

void HintCaption::CloseStereoInfo() {
    if (_caption)
        _caption->DestroyImmediate();
}

void HintCaption::UpdateStereoInfo() {
    // The countdown runs on without a caption, which does no harm, as closing checks for one.
    _secondsLeft -= Time::DeltaTime();
    if (_secondsLeft <= 0 || Screen::Size() != _screenSize)
        CloseStereoInfo();
}

} // namespace Orvane::Skyloom
