/// An Earth satellite of the scene. It moves for a year either side of its element set's epoch and stands still beyond.
#pragma once

#include "astronomy/bodies/i_body_math.h"
#include "astronomy/bodies/satellites/satellite_track.h"

namespace Orvane::Astronomy {

class ArtificialSatelliteObjectMath final : public IBodyMath {
public:
    /// Lower satellites are lifted to this distance from the Earth's centre, clear of its drawn atmosphere.
    static constexpr double MIN_DISTANCE = 1.08f;

    explicit ArtificialSatelliteObjectMath(SatelliteOrbit orbit);

    bool HasRotation() const override { return false; }
    QuaternionD GetSpin(double jd) const override;
    QuaternionD GetEquatorOrientation(double jd) const override;
    Vector3D GetPosition(double jd) const override;
    double OrbitPeriod(double /*jd*/) const override { return _track.Primary().Period(); }
    /// About the orbit's diameter.
    double OrbitSize(double /*jd*/) const override { return _orbitSize; }
    double RotationPeriod() const override { return 0; }
    double MinValidDate() const override;
    double MaxValidDate() const override { return _track.Primary().Epoch() + SatelliteTrack::TRUSTED_DAYS; }

    /// More sets of the same satellite; the valid range then starts at the earliest of them.
    void AddTles(std::span<const SatelliteOrbit> tles) { _track.AddTles(tles); }
    const std::string& NoradId() const { return _track.Primary().Elements().noradId; }

private:
    SatelliteTrack _track;
    double _orbitSize = 0;
};

} // namespace Orvane::Astronomy
