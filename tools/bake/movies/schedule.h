/// A quantity of a movie's motion that must pass through given values at given seconds, moving smoothly and never
/// back between them: the Earth's place on its orbit at the seasons, the Moon's elongation at each new Moon.
#pragma once

#include <nlohmann/json.hpp>

#include <initializer_list>
#include <span>
#include <string>
#include <vector>

namespace Bake {

struct ScheduleKey {
    double seconds = 0, value = 0;
};

/// The monotone cubic through the keys (Fritsch and Carlson, SIAM J. Numer. Anal. 17, 1980): it holds between equal
/// neighbours and never overshoots.
class Schedule {
public:
    Schedule(std::initializer_list<ScheduleKey> keys) : Schedule(std::vector<ScheduleKey>(keys)) {}
    explicit Schedule(std::vector<ScheduleKey> keys);
    double At(double seconds) const;
    std::span<const ScheduleKey> Keys() const { return _keys; }

private:
    std::vector<ScheduleKey> _keys;
    std::vector<double> _slopes;
};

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
