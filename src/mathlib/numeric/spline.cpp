/*
 * Approximates a function of the date by cubic pieces. A query reuses the last segment while the
 * date stays inside it; otherwise the search starts at the coarsest step and halves it until the
 * middle of the segment is close enough. Samples are kept by node index and level, which fix a
 * date only for one step, so a new step drops them together with the last segment.
 */
#include "mathlib/numeric/spline.h"

namespace Orvane::MathLib {

using Engine::Vector3;

namespace {

constexpr std::size_t HASH_LIMIT = 5000;
constexpr float TOLERANCE = 0.01f;
/// Refinement stops only past both this level and this step, in days.
constexpr int MIN_LAST_LEVEL = 5;
constexpr double MIN_STEP = 0.01f;

std::int64_t NodeBefore(double jd, double step) {
    return std::llround(std::floor(jd / step));
}

} // namespace

void Spline::SetStep(double days) {
    _step = days;
    _hashPositions.clear();
    _lastSegment.reset();
}

Vector3 Spline::GetValue(double jd) {
    if (_step == 0)
        return FindSplinePoint(0, 1, 0).val;
    if (!_lastSegment || NodeBefore(jd, _lastSegment->step) != _lastSegment->index)
        _lastSegment = FindSegment(jd);
    // The index is subtracted in double before narrowing: a float near 2,450,000 resolves only a
    // quarter.
    return _lastSegment->At(float(jd / _lastSegment->step - double(_lastSegment->index)));
}

Vector3 Spline::Segment::At(float t) const {
    const float t2 = t * t, t3 = t2 * t;
    const float blend = 3 * t2 - 2 * t3;
    return start.val * (1 - blend) + end.val * blend + start.dir * (t3 - 2 * t2 + t) + end.dir * (t3 - t2);
}

Spline::Segment Spline::FindSegment(double jd) {
    double step = _step;
    for (int level = 1;; ++level, step /= 2) {
        const std::int64_t index = NodeBefore(jd, step);
        const Segment segment{index, step, FindSplinePoint(index, level, step),
                              FindSplinePoint(index + 1, level, step)};
        const Vector3 real = _calcVal((double(index) + 0.5) * step);
        // The small addend keeps the division defined where the function is zero.
        const float error = Vector3::Distance(segment.At(0.5f), real) / (real.Magnitude() + 5e-6f);
        // From a step of 1, refinement can go down to level 7, whose step is 0.015625.
        if (error < TOLERANCE || (level >= MIN_LAST_LEVEL && step / 2 < MIN_STEP))
            return segment;
    }
}

Spline::SplinePoint Spline::FindSplinePoint(std::int64_t index, int level, double step) {
    if (_hashPositions.size() > HASH_LIMIT)
        _hashPositions.clear();
    const auto node = [&](std::int64_t i) {
        const auto found = _hashPositions.find({i, level});
        return found != _hashPositions.end() ? found->second : _hashPositions[{i, level}] = _calcVal(double(i) * step);
    };
    return {node(index), (node(index + 1) - node(index - 1)) * 0.5f};
}

} // namespace Orvane::MathLib
