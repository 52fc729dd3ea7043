/// The cut-away that takes the place of a body's globe in the info view. It is made anew each time it opens.
#pragma once

#include "engine/effects/animation.h"
#include "engine/graphics/assets.h"
#include "engine/scene/scene_object.h"

namespace Orvane::Skyloom {

class PlanetInterior {
public:
    static constexpr std::string_view CLIP = "Default Take";

    /// From the start of its opening to the end of its closing.
    bool IsInteriorOn() const { return _cutAway != nullptr; }

    /// Does nothing for a body without a cut-away. Its outside shows `surfaceMaterial`.
    void Open(const std::string& bodyName, const Engine::SceneObject& surface,
              const Engine::MaterialPtr& surfaceMaterial);
    void BeginClosing();
    /// Once a frame: follows the globe's rotation, and goes once it has closed.
    void Update(const Engine::SceneObject& surface);
    void Close();

private:
    Engine::Handle<Engine::SceneObject> _cutAway;
    Engine::Handle<Engine::Animation> _animation;
};

} // namespace Orvane::Skyloom
