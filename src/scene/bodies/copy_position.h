/// Keeps its object at the position of one other object and the rotation of another.
#pragma once

#include "engine/scene/scene_object.h"

namespace Orvane::Skyloom {

class CopyPosition final : public Engine::Component {
public:
    Engine::Handle<Engine::SceneObject> copyPosition, copyRotation;

private:
    void Update() override {
        if (copyPosition)
            Object().SetPosition(copyPosition->Position());
        if (copyRotation)
            Object().SetRotation(copyRotation->Rotation());
    }
};

} // namespace Orvane::Skyloom
