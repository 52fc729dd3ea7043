/*
 * Turns a list or table of osculating ellipses into one continuous path. The constructors all end
 * in FinishInit, which checks the order and stores a rotation for each seam between neighbours.
 * GetPosition looks up the ellipse in force, bends it towards its successor with that rotation and
 * a blended distance, and lets the orbit frame carry the result into the scene. Until that last
 * conversion everything stays in kilometres and orbit axes.
 */
#include "astronomy/bodies/trajectories/multi_ellipse_body_math.h"

#include "astronomy/bodies/body_math.h"
#include "astronomy/theories/data_file.h"
#include "engine/base/strings.h"

namespace Orvane::Astronomy {
namespace {

EllipticalOrbit ParseLine(std::string_view line) {
    const auto field = [line](size_t column) { return DataFile::NumberAt(line, column, 22); };
    const double epoch = DataFile::NumberAt(line, 0, 17);
    const double eccentricity = field(51);
    const double inclination = field(99);
    const double node = field(123);
    const double argOfPeriapsis = field(147);
    const double meanAnomaly = field(219);
    // Pericenter needs the eccentricity as well as this column, so that field has to be parsed
    // first.
    const double pericenter = AstroConstants::Pericenter(field(267), eccentricity);
    const double period = field(315);
    return {pericenter, eccentricity, inclination, node, argOfPeriapsis, meanAnomaly, period, epoch};
}

} // namespace

MultiEllipseBodyMath::MultiEllipseBodyMath(std::vector<EllipticalOrbit> ellipses)
    : _orbits(std::move(ellipses)), _orbitFrame(BodyMath::EclipticFrame()) {
    FinishInit();
}

MultiEllipseBodyMath::MultiEllipseBodyMath(const std::filesystem::path& file)
    : MultiEllipseBodyMath(ParseTable(DataFile::Read(file))) {}

MultiEllipseBodyMath::MultiEllipseBodyMath(std::vector<EllipticalOrbit> ellipses,
                                           std::unique_ptr<RotationModel> rotation, SharedFrame bodyFrame,
                                           const IBodyMath& parentOfOrbitFrame)
    : BaseBodyMath(std::move(rotation), std::move(bodyFrame)), _orbits(std::move(ellipses)),
      _orbitFrame(std::make_shared<BodyMeanEquatorFrame>(parentOfOrbitFrame)) {
    FinishInit();
}

std::vector<EllipticalOrbit> MultiEllipseBodyMath::ParseTable(std::string_view text) {
    // CRLF and lone CR endings now split as LF does; the blank line that a CRLF leaves behind is
    // skipped below.
    const std::string lines = Engine::Strings::ReplaceAll(text, "\r", "\n");
    std::vector<EllipticalOrbit> ellipses;
    for (const std::string_view line : Engine::Strings::Lines(lines)) {
        if (!line.empty())
            ellipses.push_back(ParseLine(line));
    }
    return ellipses;
}

void MultiEllipseBodyMath::FinishInit() {
    // Equal epochs pass. OrbitIndex then settles on the last of them, so the interval that
    // GetPosition divides by is never zero.
    if (_orbits.empty() || !std::ranges::is_sorted(_orbits, {}, &EllipticalOrbit::epoch))
        throw DataError("a chain of ellipses needs at least one, and their epochs must ascend");
    for (size_t i = 1; i < _orbits.size(); ++i) {
        const double epoch = _orbits[i].epoch;
        // The rotation fixes direction alone, since GetPosition interpolates distance separately.
        // There is one entry fewer than there are ellipses: the last has no successor.
        _corrections.push_back(QuaternionD::FromToRotation(_orbits[i - 1].positionAtTime(epoch).Normalized(),
                                                           _orbits[i].positionAtTime(epoch).Normalized()));
    }
}

Vector3D MultiEllipseBodyMath::GetPosition(double jd) const {
    const size_t index = OrbitIndex(jd);
    const EllipticalOrbit& orbit = _orbits[index];
    Vector3D kilometres = orbit.positionAtTime(jd);
    // Before the first epoch and from the last one on, a single ellipse holds unblended.
    if (index + 1 < _orbits.size() && jd > orbit.epoch) {
        const EllipticalOrbit& next = _orbits[index + 1];
        // A quarter of the way through the interval the weight is about 0.15, and halfway 0.5.
        // Near the next epoch it approaches 1, where direction and distance both match the next
        // ellipse, so that one takes over without a jump.
        const double weight = PathMath::Blend((jd - orbit.epoch) / (next.epoch - orbit.epoch));
        const double distance = std::lerp(kilometres.Magnitude(), next.positionAtTime(jd).Magnitude(), weight);
        kilometres = PathMath::Partial(_corrections[index], weight) * kilometres.Normalized() * distance;
    }
    const Vector3D position = _orbitFrame->ToScene(kilometres, jd);
    return GetCorrection ? position + GetCorrection(jd) : position;
}

double MultiEllipseBodyMath::OrbitSize(double jd) const {
    return _orbits[OrbitIndex(jd)].getBoundingRadius() * AstroConstants::EARTH_RADIUS_KM_INVERSE;
}

double MultiEllipseBodyMath::MaxEccentricity() const {
    // FinishInit has ruled out an empty chain, so there is an element to dereference.
    return std::ranges::max_element(_orbits, {}, &EllipticalOrbit::eccentricity)->eccentricity;
}

} // namespace Orvane::Astronomy
