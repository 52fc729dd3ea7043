/*
 * Answers date queries from cubic segments between cached nodes. A query first tries the last
 * segment, then walks from the coarsest level to finer ones, building both end nodes with their
 * tangents and testing the middle against the real function. Nodes, tangents and verdicts share
 * one map keyed by index and level, so they hold only for the step they were computed with.
 */
#include "mathlib/numeric/splined.h"

namespace Orvane::MathLib {
namespace {

/// Levels up to this one are always available; later ones only while their step is at least FINEST_STEP days.
constexpr int MAX_STEP_LEVEL = 5;
constexpr double FINEST_STEP = 0.01;

/// Saturates well inside the integer range, so that neighbours of any node exist; NaN gives 0.
std::int64_t NodeIndex(double steps) {
    constexpr double limit = 1e18;
    return std::isnan(steps) ? 0 : std::int64_t(std::floor(std::fmax(-limit, std::fmin(steps, limit))));
}

} // namespace

// Tangents are per day, so they are scaled by the length; t = 0 gives the start value and t = 1
// the end value.
Vector3D Hermite(const SplinePointD& start, const SplinePointD& end, double t, double length) {
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double blend = 3 * t2 - 2 * t3;
    return blend * end.val + (1 - blend) * start.val + ((t3 - 2 * t2 + t) * length) * start.dir +
           ((t3 - t2) * length) * end.dir;
}

void SplineD::SetStep(double days) {
    _step = days;
    _hashPositions.clear();
    _lastSegment.reset();
}

// The last segment may stay, because it holds its own copies of its nodes.
void SplineD::SetHashLimit(int limit) {
    if (limit > 0)
        _hashLimit = size_t(limit);
    _hashPositions.clear();
}

Vector3D SplineD::GetValue(double jd) {
    // Returns before anything is divided by the step.
    if (_step == 0)
        return FindSplinePoint({}, 0).val;
    if (!_lastSegment || NodeIndex(jd / _lastSegment->step) != _lastSegment->key.iJd)
        _lastSegment = FindSegment(jd);
    const Segment& segment = *_lastSegment;
    return Hermite(segment.start, segment.end, jd / segment.step - double(segment.key.iJd), segment.step);
}

SplineD::Segment SplineD::FindSegment(double jd) {
    double step = _step;
    for (int level = 1;; ++level, step *= 0.5) {
        const SplineKey key{NodeIndex(jd / step), level};
        Segment segment{key, step, FindPointWithTangent(key, step), FindPointWithTangent({key.iJd + 1, level}, step)};
        // From a step of 1, level 7 (0.015625) is the last, as half of it falls below 0.01. An
        // infinite step would never shrink, so it ends at level 5.
        const bool canRefine = level < MAX_STEP_LEVEL || (std::isfinite(step) && step * 0.5 >= FINEST_STEP);
        if (_isRegular || !canRefine || IsAccurate(segment))
            return segment;
    }
}

// The verdict is stored with the start node, bad ones included, so the middle is not sampled again
// while the node stays cached.
bool SplineD::IsAccurate(Segment& segment) {
    if (segment.start.quality == NodeQuality::Unknown) {
        const Vector3D guess = Hermite(segment.start, segment.end, 0.5, segment.step);
        const Vector3D truth = _calcVal((double(segment.key.iJd) + 0.5) * segment.step);
        const auto agrees = [this](double real, double guessed) {
            // With an epsilon of 0.001, 100.05 passes for a real 100; for a real 0 the guess must
            // stay below 1e-9.
            return std::abs((real - guessed) / (std::abs(real) + _epsilon * 0.001)) < _epsilon;
        };
        const bool good = agrees(truth.x, guess.x) && agrees(truth.y, guess.y) && agrees(truth.z, guess.z);
        segment.start.quality = good ? NodeQuality::Good : NodeQuality::Bad;
        _hashPositions[segment.key] = segment.start;
    }
    return segment.start.quality == NodeQuality::Good;
}

SplinePointD SplineD::FindSplinePoint(SplineKey key, double step) {
    if (const auto found = _hashPositions.find(key); found != _hashPositions.end())
        return found->second;
    if (_hashPositions.size() > _hashLimit)
        _hashPositions.clear();
    const SplinePointD node{_calcVal(double(key.iJd) * step)};
    _hashPositions.emplace(key, node);
    return node;
}

SplinePointD SplineD::FindPointWithTangent(SplineKey key, double step) {
    SplinePointD node = FindSplinePoint(key, step);
    // A zero tangent means not yet computed; one that is truly zero is just worked out again.
    if (node.dir == Vector3D::Zero()) {
        const Vector3D before = FindSplinePoint({key.iJd - 1, key.stepLevel}, step).val;
        const Vector3D after = FindSplinePoint({key.iJd + 1, key.stepLevel}, step).val;
        // Neighbours of 10 and 14 at a step of 2 give 1 per day.
        node.dir = (after - before) * 0.5 / step;
        _hashPositions[key] = node;
    }
    return node;
}

} // namespace Orvane::MathLib
