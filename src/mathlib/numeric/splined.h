/// Stands in for a costly vector function of the Julian date: cubic Hermite interpolation between cached samples on a
/// uniform grid, whose step is halved wherever the interpolation is not accurate enough. The answer for a date never
/// depends on earlier queries. One thread at a time.
#pragma once

#include "mathlib/numeric/vector3d.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>

namespace Orvane::MathLib {

enum class NodeQuality { Unknown, Good, Bad };

struct SplinePointD {
    Vector3D val;
    /// The derivative per day; zero until computed.
    Vector3D dir;
    /// Of the segment that starts here.
    NodeQuality quality = NodeQuality::Unknown;
};

/// A node lies at the date `iJd` times the step of its level.
struct SplineKey {
    std::int64_t iJd = 0;
    int stepLevel = 1;

    bool operator==(const SplineKey&) const = default;
};

/// The cubic Hermite value at the fraction `t` of a segment `length` days long.
Vector3D Hermite(const SplinePointD& start, const SplinePointD& end, double t, double length);

class SplineD {
public:
    using CalcValDelegate = std::function<Vector3D(double jd)>;

    explicit SplineD(CalcValDelegate calcVal) : _calcVal(std::move(calcVal)) {}

    /// Days between the nodes of the coarsest level. With 0 the spline is the function's value at date 0.
    double Step() const { return _step; }
    void SetStep(double days);
    /// A regular spline trusts its step: it neither tests nor refines.
    bool Regular() const { return _isRegular; }
    void SetRegular(bool regular) { _isRegular = regular; }
    /// The relative error allowed in each component.
    void SetEpsilon(double epsilon) { _epsilon = epsilon; }
    /// Forgets the cached nodes and bounds their number; 0 keeps the bound.
    void SetHashLimit(int limit);

    Vector3D GetValue(double jd);

private:
    struct Segment {
        SplineKey key;
        double step = 0;
        SplinePointD start, end;
    };
    struct KeyHash {
        size_t operator()(SplineKey key) const { return size_t(key.iJd) * 23 + size_t(key.stepLevel); }
    };

    Segment FindSegment(double jd);
    bool IsAccurate(Segment& segment);
    SplinePointD FindSplinePoint(SplineKey key, double step);
    SplinePointD FindPointWithTangent(SplineKey key, double step);

    CalcValDelegate _calcVal;
    double _step = 0;
    double _epsilon = 0.001;
    bool _isRegular = false;
    size_t _hashLimit = 3000;
    std::unordered_map<SplineKey, SplinePointD, KeyHash> _hashPositions;
    std::optional<Segment> _lastSegment;
};

} // namespace Orvane::MathLib
