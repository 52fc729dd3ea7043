/// An Earth satellite for trajectories to leave or join. From a year after its epoch it repeats its last revolution,
/// bent just enough to close.
#pragma once

#include "astronomy/bodies/base_body_math.h"
#include "astronomy/bodies/satellites/satellite_track.h"

namespace Orvane::Astronomy {

class SatelliteBodyMath final : public BaseBodyMath {
public:
    explicit SatelliteBodyMath(SatelliteOrbit orbit);

    QuaternionD GetSpin(double jd) const override;
    QuaternionD GetEquatorOrientation(double jd) const override;
    Vector3D GetPosition(double jd) const override;
    /// As propagated, whatever the date.
    Vector3D Position(double jd) const { return _track.Position(jd); }
    CoordGeo GetCoordGeo(double jd) const;

    /// More sets of the same satellite; the valid range then starts at the earliest of them.
    void AddTles(std::span<const SatelliteOrbit> tles);
    const std::string& NoradId() const { return _track.Primary().Elements().noradId; }
    double Eccentricity() const { return _track.Primary().Elements().eccentricity; }

private:
    void CloseCycle();

    SatelliteTrack _track;
    double _cycleJD;
    Vector3D _cycleCorrection;
};

} // namespace Orvane::Astronomy
