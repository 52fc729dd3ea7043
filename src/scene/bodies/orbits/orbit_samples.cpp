/*
 * Divides a revolution into phases, evenly or by the bend of the path, and numbers the samples
 * through all revolutions, so that dates and sample numbers can be converted into each other.
 * MoveTo shifts a window of consecutive samples in place and computes only those that enter it.
 * Its two ends are overwritten with the body's position, and the samples that belong there are set
 * aside until the next move. The period must be above zero.
 */
#include "scene/bodies/orbits/orbit_samples.h"

#include "astronomy/astro_constants.h"

#include <algorithm>
#include <utility>

using namespace Orvane::MathLib;

namespace Orvane::Skyloom {
namespace {

/// How far a chord may stray from the path, relative to the distance from the parent.
constexpr double CHORD_TOLERANCE = 0.005;
constexpr int MAX_HALVINGS = 24;
// Keeps sample numbers within std::int64_t: 1e12 revolutions of 999 phases make about 1e15.
constexpr double MAX_REVOLUTIONS = 1e12;

/// The date of the next sample after `jd`.
double NextSampleDate(SplineD& path, double jd, double step) {
    const Vector3D start = path.GetValue(jd);
    Vector3D end = path.GetValue(jd + step);
    for (int halving = 0; halving < MAX_HALVINGS; ++halving) {
        // Halved before the test, so a first step of period / 32 puts samples at most period / 64
        // apart.
        step /= 2;
        const Vector3D middle = path.GetValue(jd + step);
        if (((start + end) / 2 - middle).Magnitude() < CHORD_TOLERANCE * (middle.Magnitude() + 1e-5))
            break;
        end = middle;
    }
    return jd + step;
}

} // namespace

OrbitSamples::OrbitSamples(double epoch, double period, std::vector<double> phases, bool uniform)
    : _epoch(epoch), _period(period), _phases(std::move(phases)), _uniform(uniform) {}

OrbitSamples OrbitSamples::Uniform(double period) {
    std::vector<double> phases(SEGMENTS);
    for (int i = 0; i < SEGMENTS; ++i)
        phases[i] = double(i) / SEGMENTS;
    return {0, period, std::move(phases), true};
}

OrbitSamples OrbitSamples::Adaptive(double period, SplineD& path) {
    constexpr double EPOCH = Astronomy::AstroConstants::J2000;
    std::vector<double> phases;
    for (double jd = EPOCH; jd < EPOCH + period && phases.size() < MAX_PHASES;
         jd = NextSampleDate(path, jd, period / 32))
        phases.push_back((jd - EPOCH) / period);
    return {EPOCH, period, std::move(phases), false};
}

void OrbitSamples::MoveTo(double jd, SplineD& path) {
    std::vector<Engine::Vector3>& points = *_points;
    const auto count = std::int64_t(_phases.size()) + (_uniform ? 0 : 1);
    // With 256 uniform phases and sample 1000 at or before the date, the window is 745 to 1000. An
    // adaptive orbit of 100 phases has 101 points and reaches one sample further, 901 to 1001.
    const std::int64_t first = SampleAtOrBefore(jd) + (_uniform ? 1 : 2) - count;
    const std::int64_t shift = points.empty() ? count : std::clamp(first - _first, -count, count);
    points.resize(std::size_t(count));
    // Puts the true samples back before the shift, or the body's old position would stay in the
    // line as a point of the path.
    points.front() = _realTail;
    points.back() = _realHead;

    if (shift > 0)
        std::shift_left(points.begin(), points.end(), shift);
    else
        std::shift_right(points.begin(), points.end(), -shift);
    // Moving on by 3 in a window of 256 leaves points 253 to 255 to compute; moving back by 3
    // leaves 0 to 2.
    const std::int64_t firstNew = shift > 0 ? count - shift : 0;
    for (std::int64_t i = firstNew; i < firstNew + std::abs(shift); ++i)
        points[std::size_t(i)] = path.GetValue(_epoch + RevolutionsAt(first + i) * _period).ToVector3();
    _first = first;

    const Engine::Vector3 position = path.GetValue(jd).ToVector3();
    _realTail = std::exchange(points.front(), position);
    _realHead = std::exchange(points.back(), position);
}

float OrbitSamples::AgeOf(std::size_t point) const {
    return float(RevolutionsAt(_first + std::int64_t(Points().size()) - 1) -
                 RevolutionsAt(_first + std::int64_t(point)));
}

double OrbitSamples::RevolutionsAt(std::int64_t sample) const {
    const auto count = std::int64_t(_phases.size());
    // The remainder of a negative number is negative in C++, hence the added count: of 256 phases,
    // sample -1 is phase 255 of revolution -1, or -1/256.
    const std::int64_t phase = (sample % count + count) % count;
    const std::int64_t revolution = (sample - phase) / count;
    return double(revolution) + _phases[std::size_t(phase)];
}

std::int64_t OrbitSamples::SampleAtOrBefore(double jd) const {
    const double revolutions = std::clamp((jd - _epoch) / _period, -MAX_REVOLUTIONS, MAX_REVOLUTIONS);
    const double whole = std::floor(revolutions);
    // The first phase is 0, so the step back from upper_bound stays at index 0 or above. In a
    // uniform orbit 2.5 revolutions give 2 * 256 + 128 = 640.
    const auto phase = std::ranges::upper_bound(_phases, revolutions - whole) - _phases.begin() - 1;
    return std::int64_t(whole) * std::int64_t(_phases.size()) + phase;
}

} // namespace Orvane::Skyloom
