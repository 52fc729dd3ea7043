/// A base that logs how many components of each derived type are alive, for hunting leaks.
#pragma once

#include "engine/scene/component.h"

namespace Orvane {

class CountInstance : public Engine::Component {
protected:
    /// An override calls these too.
    void OnCreate() override { Count("constructor", 1); }
    void OnDestroy() override { Count("destructor", -1); }

private:
    void Count(std::string_view step, int change) const;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeCountInstanceParts();

} // namespace Orvane
