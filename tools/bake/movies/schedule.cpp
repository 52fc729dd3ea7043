#include "bake/movies/schedule.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Bake {

Schedule::Schedule(std::vector<ScheduleKey> keys) : _keys(std::move(keys)) {
    const std::size_t n = _keys.size();
    if (n < 2)
        throw std::logic_error("a schedule needs two keys");
    std::vector<double> secant(n - 1);
    _slopes.resize(n);
    for (std::size_t i = 0; i + 1 < n; ++i)
        secant[i] = (_keys[i + 1].value - _keys[i].value) / (_keys[i + 1].seconds - _keys[i].seconds);
    _slopes[0] = secant[0];
    _slopes[n - 1] = secant[n - 2];
    for (std::size_t i = 1; i + 1 < n; ++i)
        _slopes[i] = secant[i - 1] * secant[i] <= 0 ? 0 : (secant[i - 1] + secant[i]) / 2;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (secant[i] == 0) {
            _slopes[i] = _slopes[i + 1] = 0;
            continue;
        }
        const double a = _slopes[i] / secant[i], b = _slopes[i + 1] / secant[i];
        if (const double length = std::hypot(a, b); length > 3) {
            _slopes[i] = 3 / length * a * secant[i];
            _slopes[i + 1] = 3 / length * b * secant[i];
        }
    }
}

double Schedule::At(double seconds) const {
    const std::size_t n = _keys.size();
    if (seconds <= _keys[0].seconds)
        return _keys[0].value;
    if (seconds >= _keys[n - 1].seconds)
        return _keys[n - 1].value;
    std::size_t i = 0;
    while (_keys[i + 1].seconds < seconds)
        ++i;
    const double t0 = _keys[i].seconds, h = _keys[i + 1].seconds - t0;
    const double s = (seconds - t0) / h, s2 = s * s, s3 = s2 * s;
    return (2 * s3 - 3 * s2 + 1) * _keys[i].value + (s3 - 2 * s2 + s) * h * _slopes[i] +
           (-2 * s3 + 3 * s2) * _keys[i + 1].value + (s3 - s2) * h * _slopes[i + 1];
}

void GeneratedCurve::Add(int frame, double value) {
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
    for (GeneratedCurve& curve : curves)
        stage["curves"].push_back(
            {{"path", curve.path}, {"property", curve.property}, {"keys", std::move(curve.keys)}});
}

} // namespace Bake
