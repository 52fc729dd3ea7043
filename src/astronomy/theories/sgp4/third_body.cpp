// The numbered symbols are those of Spacetrack Report No. 3.
#include "astronomy/theories/sgp4/third_body.h"

#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy::Sgp4 {
namespace {

/// Noon of 31 December 1899.
constexpr double THEORY_EPOCH = 2415020;
constexpr double SIN_OBLIQUITY = 0.39785416;
constexpr double COS_OBLIQUITY = 0.91744867;

} // namespace

// Both operators list the members in declared order. A member added to the struct but not here
// would come out as zero in every sum and product, with no compile error.
Perturbation Perturbation::operator+(const Perturbation& other) const {
    return {eccentricity + other.eccentricity, inclination + other.inclination, anomaly + other.anomaly,
            perigeeAndNode + other.perigeeAndNode, nodeSine + other.nodeSine};
}

Perturbation Perturbation::operator*(double factor) const {
    return {eccentricity * factor, inclination * factor, anomaly * factor, perigeeAndNode * factor, nodeSine * factor};
}

ThirdBody ThirdBody::Sun(const MeanElements& satellite, double epochJD) {
    // The node is left out and so is zero: the Sun moves along the ecliptic, and angles are
    // counted from the point where that crosses the equator.
    const BodyOrbit sun{.eccentricity = 0.01675,
                        .inclination = {COS_OBLIQUITY, SIN_OBLIQUITY},
                        .perigee = {0.1945905, -0.98088458},
                        .anomaly = 6.2565837 + 0.017201977 * (epochJD - THEORY_EPOCH),
                        .motion = 1.19459e-5};
    return {satellite, sun, 2.9864797e-6};
}

ThirdBody ThirdBody::Moon(const MeanElements& satellite, double epochJD) {
    const double day = epochJD - THEORY_EPOCH;
    const double eclipticNode = 4.5236020 - 9.2422029e-4 * day;
    const double perigeeLongitude = 5.8351514 + 0.0019443680 * day;
    // The Moon's orbit keeps its tilt to the ecliptic while its node there regresses, so its tilt
    // to the equator swings: about 28.6 degrees with eclipticNode at 0, and 18.3 with it at pi.
    // The sine that divides below therefore never reaches zero, and the node on the equator stays
    // within about 13 degrees of the equinox, where asin picks the right branch.
    const double inclination = std::acos(0.91375164 - 0.03568096 * std::cos(eclipticNode));
    const double node = std::asin(0.089683511 * std::sin(eclipticNode) / std::sin(inclination));
    // The arc along the Moon's orbit from its node on the equator to its node on the ecliptic. The
    // perigee's longitude is counted from the ecliptic node, so this arc is added to refer it to
    // the equator, as BodyOrbit expects.
    const double betweenNodes =
        std::atan2(SIN_OBLIQUITY * std::sin(eclipticNode) / std::sin(inclination),
                   std::cos(node) * std::cos(eclipticNode) + COS_OBLIQUITY * std::sin(node) * std::sin(eclipticNode));
    const BodyOrbit moon{.eccentricity = 0.05490,
                         .inclination = Turn::Of(inclination),
                         .node = node,
                         .perigee = Turn::Of(perigeeLongitude + betweenNodes - eclipticNode),
                         .anomaly = 4.7199672 + 0.22997150 * day - perigeeLongitude,
                         .motion = 1.5835218e-4};
    return {satellite, moon, 4.7968065e-7};
}

ThirdBody::ThirdBody(const MeanElements& satellite, const BodyOrbit& body, double strength) : _body(body) {
    // The axes of the body's orbit, seen from the satellite's line of nodes and orbital plane...
    const auto toSatellitePlane = [&](std::pair<double, double> inBodyPlane) {
        // Tilts the vector about the body's line of nodes. The component along that line is
        // unaffected, so only the second one splits into a part in the equator and a part towards
        // the pole.
        const auto [acrossNodes, north] = body.inclination.Apply(inBodyPlane.second, 0);
        const auto [x, y] = Turn::Of(body.node - satellite.node).Apply(inBodyPlane.first, acrossNodes);
        return QuaternionD::XRotation(-satellite.inclination) * Vector3D(x, y, north);
    };
    // Unit vectors towards the body's perigee and a quarter turn ahead of it. The third component
    // of each, a5 and a6, stands out of the satellite's orbital plane.
    const auto [a1, a2, a5] = toSatellitePlane(body.perigee.Apply(1, 0));
    const auto [a3, a4, a6] = toSatellitePlane(body.perigee.Apply(0, 1));
    // ...and from its perigee.
    const double sinPerigee = std::sin(satellite.perigee);
    const double cosPerigee = std::cos(satellite.perigee);
    const double x1 = a1 * cosPerigee + a2 * sinPerigee;
    const double x2 = a3 * cosPerigee + a4 * sinPerigee;
    const double x3 = -a1 * sinPerigee + a2 * cosPerigee;
    const double x4 = -a3 * sinPerigee + a4 * cosPerigee;
    const double x5 = a5 * sinPerigee;
    const double x6 = a6 * sinPerigee;
    const double x7 = a5 * cosPerigee;
    const double x8 = a6 * cosPerigee;

    const double e2 = Square(satellite.eccentricity);
    const double z31 = 12 * x1 * x1 - 3 * x3 * x3;
    const double z32 = 24 * x1 * x2 - 6 * x3 * x4;
    const double z33 = 12 * x2 * x2 - 3 * x4 * x4;
    // In each group of three, the first and last symbols come from the squares of the two body
    // axes and the middle one from their product. With the body at true anomaly v, they weigh as
    // cos² v, sin² v and sin v cos v. The mean over a turn therefore holds first plus last, and
    // the swing about it holds last minus first.
    const double z1 = 6 * (a1 * a1 + a2 * a2) + (1 + e2) * z31;
    const double z2 = 12 * (a1 * a3 + a2 * a4) + (1 + e2) * z32;
    const double z3 = 6 * (a3 * a3 + a4 * a4) + (1 + e2) * z33;
    const double z11 = -6 * a1 * a5 + e2 * (-24 * x1 * x7 - 6 * x3 * x5);
    const double z12 = -6 * (a1 * a6 + a3 * a5) + e2 * (-24 * (x2 * x7 + x1 * x8) - 6 * (x3 * x6 + x4 * x5));
    const double z13 = -6 * a3 * a6 + e2 * (-24 * x2 * x8 - 6 * x4 * x6);
    const double z21 = 6 * a2 * a5 + e2 * (24 * x1 * x5 - 6 * x3 * x7);
    const double z22 = 6 * (a4 * a5 + a2 * a6) + e2 * (24 * (x2 * x5 + x1 * x6) - 6 * (x4 * x7 + x3 * x8));
    const double z23 = 6 * a4 * a6 + e2 * (24 * x2 * x6 - 6 * x4 * x8);

    // A slower satellite is disturbed more. The motion must not be zero and the eccentricity must
    // stay below 1, or these factors are not finite. On a circular orbit s1 is zero, and with it
    // all change of eccentricity.
    const double s3 = strength / satellite.motion;
    const double s2 = -0.5 * s3 / std::sqrt(1 - e2);
    const double s4 = s3 * std::sqrt(1 - e2);
    const double s1 = -15 * satellite.eccentricity * s4;

    // The initialisers are positional and all doubles, so swapping two compiles silently. The
    // body's motion, in radians per minute, turns the sums into rates per minute.
    _rates = Perturbation{s1 * (x1 * x3 + x2 * x4), s2 * (z11 + z13), -s3 * (z1 + z3 - 14 - 6 * e2),
                          s4 * (z31 + z33 - 6), -s2 * (z21 + z23)} *
             body.motion;
    _second = Perturbation{s1 * (x2 * x3 + x1 * x4), s2 * z12, -s3 * z2, s4 * z32, -s2 * z22} * 2;
    _third =
        Perturbation{s1 * (x2 * x4 - x1 * x3), s2 * (z13 - z11), -s3 * (z3 - z1), s4 * (z33 - z31), -s2 * (z23 - z21)} *
        2;
    // Comes from the body's changing distance, hence the factor of its eccentricity: a circular
    // orbit would have no such term. The members not named stay zero.
    _fourth = Perturbation{.anomaly = s3 * (42 + 18 * e2), .perigeeAndNode = -18 * s4} * body.eccentricity;
}

// The minutes run from the epoch given to Sun or Moon, and may be negative. The result need not be
// zero at the epoch itself.
Perturbation ThirdBody::PeriodicAt(double minutes) const {
    const double meanAnomaly = _body.anomaly + _body.motion * minutes;
    // First term of the equation of the centre. For the Moon it reaches 2 * 0.0549, about 0.11
    // radians.
    const double trueAnomaly = meanAnomaly + 2 * _body.eccentricity * std::sin(meanAnomaly);
    const double sine = std::sin(trueAnomaly);
    // The first two factors are integrals over the true anomaly of sin v cos v and of sin² v -
    // 1/2. Subtracting 0.25 removes the mean of half the squared sine, so that no steady offset is
    // left.
    return _second * (0.5 * sine * sine - 0.25) + _third * (-0.5 * sine * std::cos(trueAnomaly)) + _fourth * sine;
}

} // namespace Orvane::Astronomy::Sgp4
