/// The stage's smooth curves as the player draws them, for motion that the bake computes from what a hand-written
/// stage already does.
#pragma once

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <utility>
#include <vector>

namespace Bake {

/// The monotone cubic through points with rising x (Fritsch and Carlson, SIAM J. Numer. Anal. 17, 1980): it passes
/// through every point, never overshoots, and is flat where the values hold.
class MonotoneCubic {
public:
    /// With `flatEnds` the curve is flat at its first and last key, as the stage's smooth curves are.
    MonotoneCubic(std::vector<double> x, std::vector<double> y, bool flatEnds = false)
        : _x(std::move(x)), _y(std::move(y)), _slope(_x.size()) {
        const std::size_t n = _x.size();
        std::vector<double> secant(n - 1);
        for (std::size_t i = 0; i + 1 < n; ++i)
            secant[i] = (_y[i + 1] - _y[i]) / (_x[i + 1] - _x[i]);
        _slope[0] = flatEnds ? 0 : secant[0];
        _slope[n - 1] = flatEnds ? 0 : secant[n - 2];
        for (std::size_t i = 1; i + 1 < n; ++i)
            _slope[i] = secant[i - 1] * secant[i] <= 0 ? 0 : (secant[i - 1] + secant[i]) / 2;
        for (std::size_t i = 0; i + 1 < n; ++i) {
            if (secant[i] == 0) {
                _slope[i] = _slope[i + 1] = 0;
                continue;
            }
            const double a = _slope[i] / secant[i], b = _slope[i + 1] / secant[i];
            if (const double length = std::hypot(a, b); length > 3) {
                _slope[i] = 3 / length * a * secant[i];
                _slope[i + 1] = 3 / length * b * secant[i];
            }
        }
    }

    double operator()(double x) const {
        if (x <= _x.front())
            return _y.front();
        if (x >= _x.back())
            return _y.back();
        const std::size_t i = std::size_t(std::upper_bound(_x.begin(), _x.end(), x) - _x.begin()) - 1;
        const double h = _x[i + 1] - _x[i], s = (x - _x[i]) / h, s2 = s * s, s3 = s2 * s;
        return (2 * s3 - 3 * s2 + 1) * _y[i] + (s3 - 2 * s2 + s) * h * _slope[i] + (-2 * s3 + 3 * s2) * _y[i + 1] +
               (s3 - s2) * h * _slope[i + 1];
    }

private:
    std::vector<double> _x, _y, _slope;
};

/// A smooth curve of the hand-written stage, as the player draws it, or `fallback` where the stage has none.
inline MonotoneCubic AuthoredCurve(const nlohmann::ordered_json& stage, std::string_view path,
                                   std::string_view property, double fallback) {
    std::vector<double> frames, values;
    for (const nlohmann::ordered_json& curve : stage.value("curves", nlohmann::ordered_json::array()))
        if (curve.value("path", "") == path && curve.value("property", "") == property)
            for (const nlohmann::ordered_json& key : curve.at("keys")) {
                frames.push_back(key[0].get<double>());
                values.push_back(key[1].get<double>());
            }
    if (frames.size() < 2) {
        const double value = values.empty() ? fallback : values.front();
        frames = {0, 1};
        values = {value, value};
    }
    return MonotoneCubic(std::move(frames), std::move(values), true);
}

} // namespace Bake
