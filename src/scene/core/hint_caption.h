/// A line of advice over the scene that goes away by itself.
#pragma once

#include "engine/scene/scene_object.h"

namespace Engine {
class TextMesh;
}

namespace Orvane::Skyloom {

class HintCaption {
public:
    static void RegisterTemplates();

    /// Asks for the red and cyan glasses.
    void ShowStereoInfo();
    /// Names the view mode that is coming. The caption goes under `animator`, whose clip fades it.
    void ShowViewMode(bool orrery, Engine::SceneObject& animator);
    /// Any text, already localized.
    void ShowText(const std::string& text);
    /// What it shows, before it is wrapped into lines; empty once it has gone.
    std::string Text() const;
    /// The words as drawn, with their halo; none once they have gone.
    const Engine::TextMesh* Caption() const;
    void CloseStereoInfo();
    /// Once a frame; it also closes when the screen changes its size.
    void UpdateStereoInfo();

private:
    void Show(std::string_view textKey, Engine::SceneObject* parent);
    void ShowLine(const std::string& text, Engine::SceneObject* parent);

    Engine::Handle<Engine::SceneObject> _caption;
    std::string _line;
    float _secondsLeft = 0;
    Engine::Vector2 _screenSize;
};

} // namespace Orvane::Skyloom
