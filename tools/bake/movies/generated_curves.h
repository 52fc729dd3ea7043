/// Curves that the bake computes for stage objects, and their place in the stage.
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Bake {

/// A generated curve of one property of one stage object, keyed on a grid of frames.
struct GeneratedCurve {
    std::string path, property;
    nlohmann::ordered_json keys = nlohmann::ordered_json::array();

    /// Adds a key; an angle goes on through whole turns rather than jump back, so that the curve stays smooth.
    void Add(int frame, double value);
};

/// The object of the stage at `path`; throws, naming `movie`, when the stage lacks it.
const nlohmann::ordered_json& StageObject(const nlohmann::ordered_json& stage, const std::string& movie,
                                          const std::string& path);
/// Appends the curves to the stage's.
void AddCurves(nlohmann::ordered_json& stage, std::vector<GeneratedCurve>& curves);

} // namespace Bake
