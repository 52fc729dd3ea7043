/// A whole view of the solar system as a short text, one value a line. It is the form of both the view that is kept
/// across scene loads and the packaged bookmarks.
#pragma once

#include "scene/core/camera/camera_motion.h"

#include <string>

namespace Orvane::Skyloom {

struct SavedView {
    /// An object name, or a star's tag.
    std::string body;
    bool orrery = false;
    double jd = 0;
    /// As TimeMachineManager counts it: the negative of the rate.
    double jdPerSec = 0;
    float alpha = 0, theta = 0, distance = 1;
    Engine::Vector3 up = Engine::Vector3::Up();
    Engine::Quaternion addRotation;
    float totalMultiplier = 1;
    AutoRotation fling;
    bool actionIsZoom = true;
    int timeUnit = 0;
    /// The element set of an artificial satellite; otherwise empty.
    std::string tle1, tle2;

    /// None when a line is missing, does not parse, or holds a value that no camera could have.
    static std::optional<SavedView> Parse(std::string_view text);
    std::string ToText() const;
};

} // namespace Orvane::Skyloom
