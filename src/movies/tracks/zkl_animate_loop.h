/// Plays the clips of its object's animation one after another, each once, from the first frame of the first.
#pragma once

#include "engine/scene/component.h"

namespace Orvane::Skyloom::Movies {

class ZKL_AnimateLoop final : public Engine::Component {
private:
    void OnCreate() override;
};

} // namespace Orvane::Skyloom::Movies
