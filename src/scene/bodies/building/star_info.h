/// A named star of the background, from "StarNames.txt". Star i is also point i of the star cloud; star 0 is the Sun.
#pragma once

#include "engine/base/vector.h"

#include <string>
#include <vector>

namespace Orvane::Skyloom {

struct StarInfo {
    /// "star" and its index.
    std::string StarTag;
    /// From the Sun, in Earth radii.
    Engine::Vector3 Position;
    /// In solar radii.
    float Radius = 1;
    /// Of the surface, from the spectral type.
    float Kelvin = 5772;

    std::string Title() const;

    /// Read once a run. A missing or malformed file is logged and gives no stars.
    static const std::vector<StarInfo>& All();
    static std::vector<StarInfo> Parse(std::string_view text);
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeStarInfoParts();

} // namespace Orvane::Skyloom
