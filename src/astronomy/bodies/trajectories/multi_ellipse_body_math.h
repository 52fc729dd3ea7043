/// A chain of Kepler ellipses, each in force from its own epoch and eased onto the next, so that the path has no jumps.
#pragma once

#include "astronomy/bodies/base_body_math.h"
#include "astronomy/bodies/trajectories/path_math.h"
#include "astronomy/theories/elliptical_orbit.h"

#include <filesystem>
#include <vector>

namespace Orvane::Astronomy {

class MultiEllipseBodyMath final : public BaseBodyMath {
public:
    /// Ellipses on the J2000 ecliptic, in ascending order of epoch; none at all, or another order, throws DataError.
    explicit MultiEllipseBodyMath(std::vector<EllipticalOrbit> ellipses);
    /// From a file for ParseTable.
    explicit MultiEllipseBodyMath(const std::filesystem::path& file);
    /// Ellipses on the equator of `parentOfOrbitFrame`.
    MultiEllipseBodyMath(std::vector<EllipticalOrbit> ellipses, std::unique_ptr<RotationModel> rotation,
                         SharedFrame bodyFrame, const IBodyMath& parentOfOrbitFrame);

    /// Osculating elements in fixed columns, one set a line. A malformed line throws DataError.
    static std::vector<EllipticalOrbit> ParseTable(std::string_view text);

    Vector3D GetPosition(double jd) const override;
    double OrbitPeriod(double jd) const override { return _orbits[OrbitIndex(jd)].period; }
    double OrbitSize(double jd) const override;
    double Eccentricity(double jd) const { return _orbits[OrbitIndex(jd)].eccentricity; }
    size_t OrbitIndex(double jd) const { return PathMath::IndexAt(_orbits, jd, &EllipticalOrbit::epoch); }

    double MaxEccentricity() const;
    const EllipticalOrbit& FirstOrbit() const { return _orbits.front(); }
    const EllipticalOrbit& LastOrbit() const { return _orbits.back(); }
    double FirstJD() const { return FirstOrbit().epoch; }
    double LastJD() const { return LastOrbit().epoch; }

    /// Added to the position, in scene units and axes.
    PathMath::Hook<Vector3D> GetCorrection;

private:
    void FinishInit();

    std::vector<EllipticalOrbit> _orbits;
    SharedFrame _orbitFrame;
    /// Entry i turns ellipse i onto the next one at that one's epoch.
    std::vector<QuaternionD> _corrections;
};

} // namespace Orvane::Astronomy
