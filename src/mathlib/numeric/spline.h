/// The single-precision counterpart of SplineD: cubic Hermite interpolation of a function of the date, with a step
/// that is halved until the middle of the segment is within 1 %.
#pragma once

#include "engine/base/vector.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

namespace Orvane::MathLib {

class Spline {
public:
    using CalcValDelegate = std::function<Engine::Vector3(double jd)>;

    explicit Spline(CalcValDelegate calcVal) : _calcVal(std::move(calcVal)) {}

    /// Days between the nodes of the coarsest level. With 0 the spline is the function's value at date 0.
    double Step() const { return _step; }
    void SetStep(double days);

    Engine::Vector3 GetValue(double jd);

private:
    struct SplinePoint {
        Engine::Vector3 val;
        /// The change per step.
        Engine::Vector3 dir;
    };
    struct Segment {
        std::int64_t index = 0;
        double step = 0;
        SplinePoint start, end;

        Engine::Vector3 At(float t) const;
    };

    Segment FindSegment(double jd);
    SplinePoint FindSplinePoint(std::int64_t index, int level, double step);

    CalcValDelegate _calcVal;
    double _step = 0;
    /// By node index and level.
    std::map<std::pair<std::int64_t, int>, Engine::Vector3> _hashPositions;
    std::optional<Segment> _lastSegment;
};

} // namespace Orvane::MathLib
