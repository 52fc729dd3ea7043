/*
 * Builds keyed curves in memory, looks up the stage objects they drive by path, and appends the
 * finished curves to the stage's JSON.
 */
#include "bake/movies/generated_curves.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Bake {

void GeneratedCurve::Add(int frame, double value) {
    // Shifts the angle to the turn nearest the last key: after 350, a value of 10 gains round(340
    // / 360) = 1 turn and becomes 370.
    if (property.starts_with("rotation") && !keys.empty())
        value += 360 * std::round((keys.back()[1].get<double>() - value) / 360);
    keys.push_back({frame, std::round(value * 1e4) / 1e4});
}

const nlohmann::ordered_json& StageObject(const nlohmann::ordered_json& stage, const std::string& movie,
                                          const std::string& path) {
    if (stage.contains("objects") && stage["objects"].is_array())
        for (const auto& object : stage["objects"])
            if (object.is_object() && object.value("path", "") == path)
                return object;
    throw std::runtime_error(fmt::format("{}: the generated motion drives \"{}\", which the stage lacks", movie, path));
}

void AddCurves(nlohmann::ordered_json& stage, std::vector<GeneratedCurve>& curves) {
    if (!stage.contains("curves"))
        stage["curves"] = nlohmann::ordered_json::array();
    // The keys are moved out, so the caller's curves must not be appended a second time.
    for (GeneratedCurve& curve : curves)
        stage["curves"].push_back(
            {{"path", curve.path}, {"property", curve.property}, {"keys", std::move(curve.keys)}});
}

} // namespace Bake
