// Lengths are Earth radii and times minutes. The symbols are those of Spacetrack Report No. 3.
#include "astronomy/theories/sgp4/satellite_orbit.h"

#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy {

using namespace Sgp4;

namespace {

// Minutes. Compared with the period from Brouwer's mean motion, not with the one written in the
// element set.
constexpr double DEEP_SPACE_PERIOD = 225;
/// Two centuries. The model means nothing long before that, and integrating a resonance takes ever longer.
constexpr double FARTHEST_MINUTES = 1e8;

/// With Brouwer's mean motion in place of Kozai's.
MeanElements ElementsAtEpoch(const ElementSet& set) {
    const double d =
        0.75 * J2 * (3 * Square(std::cos(set.inclination)) - 1) / std::pow(1 - Square(set.eccentricity), 1.5);
    const double a1 = SemiMajorAxis(set.meanMotion);
    // A series in place of solving for the axis, since the correction depends on the axis it
    // corrects. The result is used once more below to correct the motion.
    const double a0 = a1 * Polynomial(d / Square(a1), {1, -1.0 / 3, -1, -134.0 / 81});
    return {set.eccentricity, set.inclination, set.ascendingNode,
            set.argOfPerigee, set.meanAnomaly, set.meanMotion / (1 + d / Square(a0))};
}

double SemiLatusRectum(const MeanElements& elements) {
    return SemiMajorAxis(elements.motion) * (1 - Square(elements.eccentricity));
}

/// The steady drifts that the Earth's flattening causes.
MeanElements SecularRates(const MeanElements& elements) {
    const double c = std::cos(elements.inclination);
    const double c2 = c * c;
    const double beta = std::sqrt(1 - Square(elements.eccentricity));
    const double p2 = Square(SemiLatusRectum(elements));
    const double first = 1.5 * J2 * elements.motion / p2;
    const double second = 0.5 * first * J2 / p2;
    const double fourth = -0.46875 * J4 * elements.motion / Square(p2);
    // The anomaly's rate includes the mean motion itself, while node and perigee hold drifts
    // alone. Eccentricity, inclination and motion stay 0, as flattening causes no steady change in
    // them here.
    return {.node = (-first + 0.5 * second * (4 - 19 * c2) + 2 * fourth * (3 - 7 * c2)) * c,
            .perigee = -0.5 * first * (1 - 5 * c2) + 0.0625 * second * Polynomial(c2, {7, -114, 395}) +
                       fourth * Polynomial(c2, {3, -36, 49}),
            .anomaly = elements.motion +
                       beta * (0.5 * first * (3 * c2 - 1) + 0.0625 * second * Polynomial(c2, {13, -78, 137}))};
}

/// Solves Kepler's equation for the eccentric anomaly plus the argument of perigee.
double EccentricLongitude(double meanArgument, double ax, double ay) {
    double value = meanArgument;
    for (int i = 0; i < 10; ++i) {
        const double sine = std::sin(value);
        const double cosine = std::cos(value);
        const double step = (meanArgument - ay * cosine + ax * sine - value) / (1 - ax * cosine - ay * sine);
        // Near an eccentricity of 1 the divisor can come close to 0 and a Newton step overshoot
        // wildly; the limit of 0.95 radians keeps the iteration from being thrown off.
        value += MathEx::clamp(step, -0.95, 0.95);
        if (std::abs(step) < 1e-12)
            break;
    }
    return value;
}

/// Adds the long-period terms of J3 and the short-period terms of J2.
SatelliteOrbit::State Osculate(const MeanElements& mean, double a) {
    const double s = std::sin(mean.inclination);
    const double c = std::cos(mean.inclination);
    const double oddZonal = -J3 / J2 * s / (a * (1 - Square(mean.eccentricity)));
    // The eccentricity is carried as a vector, e * cos(perigee) and e * sin(perigee), so a nearly
    // circular orbit, whose perigee means little, causes no trouble.
    const double ax = mean.eccentricity * std::cos(mean.perigee);
    const double ay = mean.eccentricity * std::sin(mean.perigee) + 0.5 * oddZonal;
    // The floor on 1 + c matters only for an inclination of almost 180 degrees, where the divisor
    // would vanish.
    const double meanArgument =
        mean.anomaly + mean.perigee + 0.25 * oddZonal * ax * (3 + 5 * c) / std::fmax(1 + c, 1.5e-12);
    const double p = a * (1 - ax * ax - ay * ay);
    // Written as a negation so that a NaN is also turned away. A negative p would give the square
    // root below a negative argument.
    if (!(p >= 0))
        return {.error = SatelliteOrbit::Error::SemiLatusRectum};

    const double longitude = EccentricLongitude(std::fmod(meanArgument, TWO_PI), ax, ay);
    const double sine = std::sin(longitude);
    const double cosine = std::cos(longitude);
    const double beta = std::sqrt(p / a);
    const double lag = (ax * sine - ay * cosine) / (1 + beta);
    // The angle from the node to the satellite. Both arguments lack the common factor a / r, which
    // is positive and does not change the angle.
    const double u = std::atan2(sine - ay - ax * lag, cosine - ax + ay * lag);

    const double k1 = 0.5 * J2 / p;
    const double k2 = k1 / p;
    const double radius = a * (1 - ax * cosine - ay * sine) * (1 - 1.5 * k2 * beta * (3 * c * c - 1)) +
                          0.5 * k1 * s * s * std::cos(2 * u);
    // From right to left: along the orbit from the node, up by the inclination, round to the node.
    // The pole here is z, unlike the y pole of the rotation models.
    const QuaternionD direction = QuaternionD::ZRotation(mean.node + 1.5 * k2 * c * std::sin(2 * u)) *
                                  QuaternionD::XRotation(mean.inclination + 1.5 * k2 * c * s * std::cos(2 * u)) *
                                  QuaternionD::ZRotation(u - 0.25 * k2 * (7 * c * c - 1) * std::sin(2 * u));
    const Vector3D position = direction * Vector3D(radius * RADIUS_KM, 0, 0);
    // A radius below 1 is inside the Earth. The position is handed back with the error in that
    // case.
    return {position,
            radius >= 1 && position.IsFinite() ? SatelliteOrbit::Error::None : SatelliteOrbit::Error::Decayed};
}

} // namespace

SatelliteOrbit::SatelliteOrbit(ElementSet set)
    : _set(std::move(set)), _atEpoch(ElementsAtEpoch(_set)), _rates(SecularRates(_atEpoch)) {
    if (TWO_PI / _atEpoch.motion >= DEEP_SPACE_PERIOD)
        _deepSpace.emplace(_atEpoch, _rates, _set.epoch);
    // Has to follow the choice of the deep-space part, because ComputeDrag leaves out its higher
    // terms when that part exists.
    _drag = ComputeDrag();
}

std::optional<SatelliteOrbit> SatelliteOrbit::FromLines(std::string_view name, std::string_view line1,
                                                        std::string_view line2) {
    auto set = ElementSet::Parse(name, line1, line2);
    return set ? std::optional(SatelliteOrbit(std::move(*set))) : std::nullopt;
}

double SatelliteOrbit::Period() const {
    // In days, as 1440 minutes make one.
    return TWO_PI / _atEpoch.motion / 1440;
}

SatelliteOrbit::Drag SatelliteOrbit::ComputeDrag() const {
    const double e = _atEpoch.eccentricity;
    const double n = _atEpoch.motion;
    const double a = SemiMajorAxis();
    const double beta2 = 1 - e * e;
    const double c = std::cos(_atEpoch.inclination);
    const double zonal = 3 * c * c - 1;

    // The model atmosphere's density parameter follows a low perigee down.
    const double perigeeKm = (a * (1 - e) - 1) * RADIUS_KM;
    // From 156 km upwards the floor is 78 km; below that it follows 78 km under the perigee, and
    // from 98 km down it rests at 20. A perigee of 130 km gives 52.
    const double floorKm = MathEx::clamp(perigeeKm - 78, 20, 78);
    const double s = floorKm / RADIUS_KM + 1;
    const double xi = 1 / (a - s);
    const double eta = a * e * xi;
    const double eta2 = eta * eta;
    const double eEta = e * eta;
    const double psi2 = std::abs(1 - eta2);
    const double density = _set.drag * std::pow((120 - floorKm) / RADIUS_KM * xi, 4);
    const double strength = density / std::pow(psi2, 3.5);

    const double c1 =
        strength * n *
        (a * (1 + 1.5 * eta2 + eEta * (4 + eta2)) + 0.375 * J2 * xi / psi2 * zonal * (8 + 3 * eta2 * (8 + eta2)));
    const double flattening = -3 * zonal * (1 - 2 * eEta + eta2 * (1.5 - 0.5 * eEta)) +
                              0.75 * (1 - c * c) * (2 * eta2 - eEta * (1 + eta2)) * std::cos(2 * _atEpoch.perigee);
    Drag drag;
    drag.axisFactor = {1, -c1};
    // The axis shrinks with the square of 1 - c1 * t, so the mean motion grows with its inverse
    // cube, about 1 + 3 * c1 * t. Integrated over time this is 1.5 * c1 * t * t; the higher
    // coefficients below continue the same expansion.
    drag.longitude = {0, 0, 1.5 * c1};
    drag.node = -5.25 * beta2 * J2 * n * c * c1 / Square(a * beta2);
    drag.eccentricity = 2 * n * strength * a * beta2 *
                        (eta * (2 + 0.5 * eta2) + e * (0.5 + 2 * eta2) - J2 * xi / (a * psi2) * flattening);
    // Deep-space orbits and those with a perigee under 220 km use the short form: a linear axis
    // factor, a quadratic longitude and no terms that vary along the orbit.
    if (_deepSpace || perigeeKm < 220)
        return drag;

    const double d2 = 4 * a * xi * c1 * c1;
    const double common = d2 * xi * c1 / 3;
    const double d3 = (17 * a + s) * common;
    const double d4 = 0.5 * common * a * xi * (221 * a + 31 * s) * c1;
    drag.axisFactor = {1, -c1, -d2, -d3, -d4};
    drag.longitude[3] = d2 + 2 * c1 * c1;
    drag.longitude[4] = 0.25 * (3 * d3 + c1 * (12 * d2 + 10 * c1 * c1));
    drag.longitude[5] = 0.2 * (3 * d4 + 12 * c1 * d3 + 6 * d2 * d2 + 15 * c1 * c1 * (2 * d2 + c1 * c1));
    drag.eccentricityWave = 2 * strength * a * beta2 * (1 + 2.75 * (eta2 + eEta) + eEta * eta2);
    drag.eta = eta;
    // Both terms divide by the eccentricity, which would make them explode for a nearly circular
    // orbit.
    if (e > 1e-4) {
        drag.perigee =
            -2 * density * xi * J3 / J2 * n * std::sin(_atEpoch.inclination) / e * std::cos(_atEpoch.perigee);
        drag.anomaly = -2.0 / 3 * density / eEta;
    }
    return drag;
}

SatelliteOrbit::State SatelliteOrbit::Propagate(double minutesAfterEpoch) const {
    const double t = minutesAfterEpoch;
    // The negation also refuses a NaN, on which the loop in Resonance::Apply could not end,
    // because a NaN equals nothing.
    if (!(std::abs(t) <= FARTHEST_MINUTES))
        return {.error = Error::Date};

    MeanElements mean = _atEpoch;
    mean.anomaly += _rates.anomaly * t;
    const auto airDensity = [this](double anomaly) { return cube(1 + _drag.eta * std::cos(anomaly)); };
    const double apsisShift =
        _drag.perigee * t + _drag.anomaly * (airDensity(mean.anomaly) - airDensity(_atEpoch.anomaly));
    // The shift goes to the anomaly and comes off the perigee, so their sum, the place along the
    // orbit, is unchanged.
    mean.anomaly += apsisShift;
    mean.perigee += _rates.perigee * t - apsisShift;
    mean.node += (_rates.node + _drag.node * t) * t;
    if (_deepSpace)
        _deepSpace->ApplySecular(t, mean);
    if (!(mean.motion > 0))
        return {.error = Error::MeanMotion};

    // Past the root of this factor the satellite is long down, though its square would lift it again.
    const double axisFactor = Polynomial(t, _drag.axisFactor);
    // Uses the anomaly before the drag's longitude terms are added below; moving that addition up
    // would change the wave.
    mean.eccentricity -=
        _drag.eccentricity * t + _drag.eccentricityWave * (std::sin(mean.anomaly) - std::sin(_atEpoch.anomaly));
    if (!(mean.eccentricity < 1 && mean.eccentricity >= -0.001))
        return {.error = Error::MeanEccentricity};
    if (axisFactor <= 0)
        return {.error = Error::Decayed};
    // Values down to -0.001 are let through above as the drag model's small undershoot, and raised
    // here to a tiny positive eccentricity.
    mean.eccentricity = std::fmax(mean.eccentricity, 1e-6);
    // Added after the resonance, which replaces the anomaly and would otherwise wipe this out.
    mean.anomaly += _atEpoch.motion * Polynomial(t, _drag.longitude);
    mean.node = std::fmod(mean.node, TWO_PI);

    if (_deepSpace) {
        _deepSpace->ApplyPeriodic(t, mean);
        // The pulls of the Sun and the Moon can push the eccentricity out of range again, so the
        // earlier check does not cover this.
        if (!(mean.eccentricity >= 0 && mean.eccentricity <= 1))
            return {.error = Error::PerturbedEccentricity};
    }
    // The axis comes from the current motion, which a resonance may have changed, and not from the
    // one at the epoch.
    return Osculate(mean, Sgp4::SemiMajorAxis(mean.motion) * Square(axisFactor));
}

CoordGeo SatelliteOrbit::ToGeodetic(Vector3D position, double jd) {
    constexpr double e2 = FLATTENING * (2 - FLATTENING);
    const double fromAxis = std::hypot(position.x, position.y);
    // Starts from the geocentric latitude. The lambda below captures this variable by reference,
    // so each call uses the latest estimate.
    double latitude = std::atan2(position.z, fromAxis);
    const auto curvatureFactor = [&latitude] { return std::sqrt(1 - e2 * Square(std::sin(latitude))); };
    // Each step gains more than two digits.
    for (int step = 0; step < 6; ++step)
        latitude = std::atan2(position.z + RADIUS_KM / curvatureFactor() * e2 * std::sin(latitude), fromAxis);
    // Takes a position in km with z as the pole; sidereal time turns its right ascension into a
    // longitude. The height formula does not divide by cos(latitude), so it holds at the poles,
    // where it becomes z less the polar radius of about 6356.75 km.
    return {latitude, MathEx::toPI(std::atan2(position.y, position.x) - SiderealTime(jd)),
            fromAxis * std::cos(latitude) + position.z * std::sin(latitude) - RADIUS_KM * curvatureFactor()};
}

} // namespace Orvane::Astronomy
