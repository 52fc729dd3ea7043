/// A craft that follows a precomputed table of cubics. The first and the last stretch can be pulled onto the bodies
/// that it leaves and reaches.
#pragma once

#include "astronomy/bodies/base_body_math.h"
#include "astronomy/bodies/trajectories/cubic.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace Orvane::Astronomy {

class SplineBodyMath final : public BaseBodyMath {
public:
    /// The bytes of an ephemeris: little-endian doubles. Each record is a Julian date, an orbit period, and the cubic,
    /// quadratic, linear and constant coefficients as (x, y, z) in scene units, right-handed with z up. After the
    /// records come the whole angle swept and the orbit's size. Anything else throws DataError.
    explicit SplineBodyMath(std::span<const std::uint8_t> ephemeris);
    explicit SplineBodyMath(const std::filesystem::path& file);
    /// Two or more nodes, in scene axes and ascending order of date; otherwise throws DataError. Past the last one the
    /// path runs straight on.
    SplineBodyMath(std::span<const Vector3D> positions, std::span<const Vector3D> speeds,
                   std::span<const double> dates);

    Vector3D GetPosition(double jd) const override;
    double OrbitPeriod(double jd) const override;
    size_t FindJDInList(double jd) const;
    double FirstJD() const { return _nodes.front().jd; }
    double LastJD() const { return _nodes.back().jd; }

    /// Makes the path pass through an absolute position at `jd`, fading out over the following `duration` days. This
    /// model and `from` need an OrbitCache; without one it throws std::invalid_argument.
    void StartCorrection(Vector3D realPos, double jd, double duration);
    void StartCorrection(const IBodyMath& from, double jd, double duration);
    /// The same, fading in over the days before `jd`.
    void FinishCorrection(Vector3D realPos, double jd, double duration);
    void FinishCorrection(const IBodyMath& next, double jd, double duration);

private:
    struct Node {
        double jd, period;
        /// In days from `jd`.
        Cubic curve;
    };
    struct Correction {
        Vector3D offset;
        double jd = 0, duration = 0;

        /// `daysInside` count from `jd` towards the middle of the path.
        Vector3D At(double daysInside) const;
    };

    void FinishInit(double size);
    void Correct(Correction& correction, Vector3D realPos, double jd, double duration);

    std::vector<Node> _nodes;
    Correction _start, _finish;
};

} // namespace Orvane::Astronomy
