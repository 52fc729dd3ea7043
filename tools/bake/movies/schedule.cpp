/*
 * Fits one slope to each moment up front, then evaluates the cubic Hermite piece that a time falls
 * in. The evaluation relies on the constructor having refused fewer than two moments and times
 * that do not rise.
 */
#include "bake/movies/schedule.h"

#include <cmath>
#include <stdexcept>
#include <utility>

namespace Bake {

Schedule::Schedule(std::vector<Moment> moments) : _moments(std::move(moments)) {
    const std::size_t n = _moments.size();
    if (n < 2)
        throw std::invalid_argument("a schedule needs two moments or more");
    std::vector<double> secant(n - 1);
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const double span = _moments[i + 1].seconds - _moments[i].seconds;
        // Negated so that a NaN span is refused too.
        if (!(span > 0))
            throw std::invalid_argument("a schedule's moments must rise");
        secant[i] = (_moments[i + 1].value - _moments[i].value) / span;
    }
    _slopes.resize(n);
    _slopes[0] = secant[0];
    _slopes[n - 1] = secant[n - 2];
    // Secants 2 and 4 give 3; 2 and -1 give 0, a level turning point.
    for (std::size_t i = 1; i + 1 < n; ++i)
        _slopes[i] = secant[i - 1] * secant[i] <= 0 ? 0 : (secant[i - 1] + secant[i]) / 2;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        if (secant[i] == 0) {
            _slopes[i] = _slopes[i + 1] = 0;
            continue;
        }
        const double a = _slopes[i] / secant[i], b = _slopes[i + 1] / secant[i];
        // With secant 1, slopes 4 and 3 have length 5 and become 2.4 and 1.8. Shrinking the shared
        // slope keeps the previous segment within its limit.
        if (const double length = std::hypot(a, b); length > 3) {
            _slopes[i] = 3 / length * a * secant[i];
            _slopes[i + 1] = 3 / length * b * secant[i];
        }
    }
}

double Schedule::At(double seconds) const {
    if (seconds <= _moments.front().seconds)
        return _moments.front().value;
    if (seconds >= _moments.back().seconds)
        return _moments.back().value;
    std::size_t i = 0;
    // Ends in range, since the last moment lies after seconds here.
    while (_moments[i + 1].seconds < seconds)
        ++i;
    const Moment &from = _moments[i], &to = _moments[i + 1];
    const double h = to.seconds - from.seconds, s = (seconds - from.seconds) / h, s2 = s * s, s3 = s2 * s;
    // The factor h turns slopes per second into slopes per unit of s.
    return (2 * s3 - 3 * s2 + 1) * from.value + (s3 - 2 * s2 + s) * h * _slopes[i] + (-2 * s3 + 3 * s2) * to.value +
           (s3 - s2) * h * _slopes[i + 1];
}

} // namespace Bake
