// Angles are in degrees and distances in Saturn's radii. The symbols are those of the publication.
#include "astronomy/theories/moons/saturn_moons_orbit.h"

#include "astronomy/theories/formula_orbit.h"
#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy::SaturnMoonsOrbit {
namespace {

/// Of Saturn's equator on the ecliptic.
constexpr double SAT_ASCENDING_NODE = 168.8112;
constexpr double SAT_TILT = 28.0817;
constexpr double SATURN_RADIUS = 60330;

/// Times from the theories' several epochs, and the angles that more than one moon needs.
struct TimeArguments {
    // The one member that MakeOrbit sets. The others are default initialisers, which run in the
    // order of declaration, so each may use only members above it: t2 needs t1, and w0 needs t3.
    double jd;

    // The unit of a rate depends on the time it multiplies: t1, t4, t6 and t10 are days, t2, t5,
    // t8 and t9 Julian years, t7 and t11 Julian centuries, and t3 is a calendar year such as 1950.
    double t1 = jd - 2411093;
    double t2 = t1 / 365.25;
    double t3 = (jd - 2433282.423) / 365.25 + 1950;
    double t4 = jd - 2411368;
    double t5 = t4 / 365.25;
    double t6 = jd - 2415020;
    double t7 = t6 / 36525;
    double t8 = t6 / 365.25;
    double t9 = (jd - 2442000.5) / 365.25;
    double t10 = jd - 2409786;
    double t11 = t10 / 36525;

    // Turns once in 70.7 years. Mimas and Tethys use it with opposite signs, so that one runs
    // ahead while the other lags.
    double w0 = 5.095 * (t3 - 1866.39);
    double w1 = 74.4 + 32.39 * t2;
    double w2 = 134.3 + 92.62 * t2;
    double w3 = 42.0 - 0.5118 * t5;
    double w4 = 276.59 + 0.5118 * t5;
    double w5 = 267.2635 + 1222.1136 * t7;
    // The Sun's mean longitude as seen from Saturn: a turn takes 36000 / 1222.1136 = 29.46 years.
    double w6 = 175.4762 + 1221.5515 * t7;
    double w7 = 2.4891 + 0.002435 * t7;
    double w8 = 113.35 - 0.2597 * t7;
};

/// The angles are referred to Saturn's equator.
Vector3D SaturnMoonPosition(double longitude, double inclination, double node, double distance) {
    // The longitude is a broken angle, along the equator to the node and then along the orbit, so
    // u is the moon's distance from the node. The direction's x axis points to Saturn's own node:
    // with no inclination, x and y are the cosine and sine of longitude - 168.8112.
    const double u = longitude - node;
    const double w = node - SAT_ASCENDING_NODE;
    const Vector3D direction(cosD(u) * cosD(w) - sinD(u) * sinD(w) * cosD(inclination),
                             sinD(u) * cosD(w) * cosD(inclination) + cosD(u) * sinD(w), sinD(u) * sinD(inclination));
    return ToTheoryAxes(direction) * (distance * SATURN_RADIUS);
}

/// From elements that are referred to the ecliptic.
Vector3D OuterMoonPosition(double a, double e, double i, double node, double pericenter, double meanLongitude) {
    const double m = meanLongitude - pericenter;
    const double e2 = e * e;
    // The equation of the centre up to the fifth power of e, in degrees like m. For Phoebe, the
    // most eccentric moon here at 0.16326, the sixth power is about 0.00002 radian.
    const double centre = RAD_TO_DEG * (e * Polynomial(e2, {2, -0.25, 0.0520833333}) * sinD(m) +
                                        e2 * (1.25 - 0.458333333 * e2) * sinD(2 * m) +
                                        cube(e) * (1.083333333 - 0.671875 * e2) * sinD(3 * m) +
                                        1.072917 * e2 * e2 * sinD(4 * m) + 1.142708 * cube(e) * e2 * sinD(5 * m));
    const double distance = a * (1 - e2) / (1 + e * cosD(m + centre));

    const double s1 = sinD(SAT_TILT);
    const double c1 = cosD(SAT_TILT);
    const double g = node - SAT_ASCENDING_NODE;
    const double a1 = sinD(i) * sinD(g);
    const double a2 = c1 * sinD(i) * cosD(g) - s1 * cosD(i);
    // Rounding could push the argument just past 1, where asin gives NaN; fmin prevents that.
    const double inclination = std::asin(std::fmin(1, std::hypot(a1, a2))) * RAD_TO_DEG;
    // The arc on Saturn's equator from its node on the ecliptic to the orbit's node on the
    // equator.
    const double u = atan2D(a1, a2);
    // The arc on the orbit between its node on the ecliptic and its node on the equator.
    const double psi = atan2D(s1 * sinD(g), c1 * sinD(i) - s1 * cosD(i) * cosD(g));
    // Measured from the equator's node, the moon stands at longitude - node - psi. Adding the new
    // node, 168.8112 + u, gives longitude + u - g - psi, because g is node - 168.8112.
    return SaturnMoonPosition(meanLongitude + centre + u - g - psi, inclination, SAT_ASCENDING_NODE + u, distance);
}

Vector3D Mimas(const TimeArguments& t) {
    const double mean =
        127.64 + 381.994497 * t.t1 - 43.57 * sinD(t.w0) - 0.72 * sinD(3 * t.w0) - 0.02144 * sinD(5 * t.w0);
    const double m = mean - (106.1 + 365.549 * t.t2);
    const double centre = 2.18287 * sinD(m) + 0.025988 * sinD(2 * m) + 0.00043 * sinD(3 * m);
    // 3.06879 already holds the factor 1 - e * e. The 2.18287 above is 2e in degrees for the same
    // e, 0.01905, so these numbers must change together.
    return SaturnMoonPosition(mean + centre, 1.563, 54.5 - 365.072 * t.t2, 3.06879 / (1 + 0.01905 * cosD(m + centre)));
}

Vector3D Enceladus(const TimeArguments& t) {
    // The terms in w1 and w2 come back in Dione with the opposite sign.
    const double mean = 200.317 + 262.7319002 * t.t1 + 0.25667 * sinD(t.w1) + 0.20883 * sinD(t.w2);
    const double m = mean - (309.107 + 123.44121 * t.t2);
    const double centre = 0.55577 * sinD(m) + 0.00168 * sinD(2 * m);
    return SaturnMoonPosition(mean + centre, 0.0262, 348 - 151.95 * t.t2, 3.94118 / (1 + 0.00485 * cosD(m + centre)));
}

Vector3D Tethys(const TimeArguments& t) {
    const double mean =
        285.306 + 190.69791226 * t.t1 + 2.063 * sinD(t.w0) + 0.03409 * sinD(3 * t.w0) + 0.001015 * sinD(5 * t.w0);
    // There is no eccentricity here, so the distance is constant: 4.880998 * 60330 = 294471 km.
    return SaturnMoonPosition(mean, 1.0976, 111.33 - 72.2441 * t.t2, 4.880998);
}

Vector3D Dione(const TimeArguments& t) {
    const double mean = 254.712 + 131.53493193 * t.t1 - 0.0215 * sinD(t.w1) - 0.01733 * sinD(t.w2);
    const double m = mean - (174.8 + 30.82 * t.t2);
    const double centre = 0.24717 * sinD(m) + 0.00033 * sinD(2 * m);
    return SaturnMoonPosition(mean + centre, 0.0139, 232 - 30.27 * t.t2, 6.24871 / (1 + 0.002157 * cosD(m + centre)));
}

Vector3D Rhea(const TimeArguments& t) {
    const double freePericenter = 342.7 + 10.057 * t.t2;
    // Two eccentricity vectors are added by components, one turning freely and one pointing along
    // w4, Titan's mean pericentre. The length of the sum is the eccentricity and its direction the
    // pericentre.
    const double a1 = 0.000265 * sinD(freePericenter) + 0.01 * sinD(t.w4);
    const double a2 = 0.000265 * cosD(freePericenter) + 0.01 * cosD(t.w4);
    const double n = 345 - 10.057 * t.t2;
    const double mean = 359.244 + 79.6900472 * t.t1 + 0.086754 * sinD(n);
    const double i = 28.0362 + 0.346898 * cosD(n) + 0.0193 * cosD(t.w3);
    const double node = 168.8034 + 0.736936 * sinD(n) + 0.041 * sinD(t.w3);
    return OuterMoonPosition(8.725924, std::hypot(a1, a2), i, node, atan2D(a1, a2), mean);
}

Vector3D Titan(const TimeArguments& t) {
    constexpr double twiceG0 = 205.7246;
    const double l = 261.1582 + 22.57697855 * t.t4 + 0.074025 * sinD(t.w3);
    const double i = 27.45141 + 0.295999 * cosD(t.w3);
    const double node = 168.66925 + 0.628808 * sinD(t.w3);
    // The triangle of OuterMoonPosition again, with a plane of inclination w7 and node w8 in place
    // of Saturn's equator: psi is the arc along the orbit between its two nodes, and s the sine of
    // the angle between the planes.
    const double a1 = sinD(t.w7) * sinD(node - t.w8);
    const double a2 = cosD(t.w7) * sinD(i) - sinD(t.w7) * cosD(i) * cosD(node - t.w8);
    const double psi = atan2D(a1, a2);
    const double s = std::hypot(a1, a2);

    double pericenter = t.w4;
    // The pericentre stands on both sides of its equation. Each pass shrinks the error at least 76
    // times, as 0.37515 * 2 * pi / 180 = 0.0131, so three leave about a millionth of a degree.
    for (int step = 0; step < 3; ++step)
        pericenter = t.w4 + 0.37515 * (sinD(2 * (pericenter - node - psi)) - sinD(twiceG0));
    const double e = 0.029092 + 0.00019048 * (cosD(2 * (pericenter - node - psi)) - cosD(twiceG0));
    const double q = 2 * (t.w5 - pericenter);

    const double b1 = sinD(i) * sinD(node - t.w8);
    const double b2 = cosD(t.w7) * sinD(i) * cosD(node - t.w8) - sinD(t.w7) * cosD(i);
    const double theta = t.w8 + atan2D(b1, b2);
    const double e1 = 0.05589 - 0.000346 * t.t7;
    const double u = psi + 2 * t.w5 - 2 * theta;
    const double h = 0.9375 * e * e * sinD(q) + 0.1875 * s * s * sinD(2 * (t.w5 - theta));
    const double mean = l - 0.254744 * (e1 * sinD(t.w6) + 0.75 * e1 * e1 * sinD(2 * t.w6) + h);
    // A node shift of x moves the orbit sideways by only x sin i, hence the division. i stays
    // between 27.15 and 27.75 degrees, so the divisor keeps clear of zero.
    return OuterMoonPosition(20.216193, e + 0.002778797 * e * cosD(q), i + 0.031843 * s * cosD(u),
                             node + 0.031843 * s * sinD(u) / sinD(i), pericenter + 0.159215 * sinD(q), mean);
}

Vector3D Hyperion(const TimeArguments& t) {
    const double eta = 92.39 + 0.5621071 * t.t6;
    const double zeta = 148.19 - 19.18 * t.t8;
    const double theta = 184.8 - 35.41 * t.t9;
    const double as = 176 + 12.22 * t.t8;
    const double bs = 8 + 24.44 * t.t8;
    const double cs = bs + 5;
    const double meanPericenter = 68.898 - 18.67088 * t.t8;
    const double phi = 2 * (meanPericenter - t.w5);
    const double chi = 94.9 - 2.292 * t.t8;

    const double a = 24.50601 - 0.08686 * cosD(eta) - 0.00166 * cosD(zeta + eta) + 0.00175 * cosD(zeta - eta);
    // The zeta terms dominate: without those that hold eta or phi, e is 0.1245 at zeta = 0 and
    // 0.0782 at 180 degrees.
    const double e = 0.103458 - 0.004099 * cosD(eta) - 0.000167 * cosD(zeta + eta) + 0.000235 * cosD(zeta - eta) +
                     0.02303 * cosD(zeta) - 0.00212 * cosD(2 * zeta) + 0.000151 * cosD(3 * zeta) + 0.00013 * sinD(phi);
    const double pericenter = meanPericenter + 0.15648 * sinD(chi) - 0.4457 * sinD(eta) - 0.2657 * sinD(zeta + eta) -
                              0.3573 * sinD(zeta - eta) - 12.872 * sinD(zeta) + 1.668 * sinD(2 * zeta) -
                              0.2419 * sinD(3 * zeta) - 0.07 * sinD(phi);
    const double mean = 177.047 + 16.91993829 * t.t6 + 0.15648 * sinD(chi) + 9.142 * sinD(eta) + 0.007 * sinD(2 * eta) -
                        0.014 * sinD(3 * eta) + 0.2275 * sinD(zeta + eta) + 0.2112 * sinD(zeta - eta) -
                        0.26 * sinD(zeta) - 0.0098 * sinD(2 * zeta) - 0.013 * sinD(as) + 0.017 * sinD(bs) -
                        0.0303 * sinD(phi);
    const double i = 27.3347 + 0.643486 * cosD(chi) + 0.315 * cosD(t.w3) + 0.018 * cosD(theta) - 0.018 * cosD(cs);
    const double node =
        168.6812 + 1.40136 * cosD(chi) + 0.68599 * sinD(t.w3) - 0.0392 * sinD(cs) + 0.0366 * sinD(theta - 7.5);
    return OuterMoonPosition(a, e, i, node, pericenter, mean);
}

Vector3D Iapetus(const TimeArguments& t) {
    const double meanLongitude = 76.3852 + 4.53795125 * t.t10;
    const double meanPericenter = 352.91 + 11.71 * t.t11;
    const double meanNode = Polynomial(t.t11, {143.198, -3.919, 0.116, 0.008});
    const double meanInclination = Polynomial(t.t11, {18.4602, -0.9518, -0.072, 0.0054});
    const double meanEccentricity = 0.028298 + 0.001156 * t.t11;

    // Anomalies (l) and arguments of pericentre (g): the moon's own, the Sun's and Titan's.
    const double psi = 4.367 - 0.195 * t.t7;
    const double phi = 60.47 + 1.521 * t.t7;
    const double l = meanLongitude - meanPericenter;
    const double g = meanPericenter - meanNode - psi;
    const double g1 = meanPericenter - meanNode - phi;
    const double sunPericenter = 91.796 + 0.562 * t.t7;
    const double ls = t.w5 - sunPericenter;
    const double gs = sunPericenter - (146.819 - 3.198 * t.t7);
    // Titan's mean anomaly. Its mean longitude repeats the constants of l in Titan, so the two
    // places must stay equal.
    const double lT = 261.1582 + 22.57697855 * t.t4 - t.w4;
    const double gT = t.w4 - (205.055 - 2.091 * t.t7);

    // Twice the moon's lead on the Sun, which turns in about 40 days; a2 is its lead on Titan,
    // which turns in about 20.
    const double a1 = 2 * (l + g - ls - gs);
    const double a2 = l + g1 - lT - gT;
    const double solar = 2 * (ls + gs - g);
    const double solarNodal = psi + 2 * ls + 2 * gs;
    const double titanNodal = l + g1 + lT + gT + phi;

    const double a = 58.935028 + 0.004638 * cosD(a1) + 0.058222 * cosD(a2);
    const double e = meanEccentricity - 0.0014097 * cosD(g1 - gT) + 0.0003733 * cosD(solar) +
                     0.000118 * cosD(l - solar) + 0.0002408 * cosD(l) + 0.0002849 * cosD(l + a2) +
                     0.000619 * cosD(lT + gT - g1);
    // Each amplitude is that of the same angle in e, turned into degrees: 0.0014097 * 57.2958 =
    // 0.08077. These are pericentre shifts multiplied by the eccentricity, so the return divides
    // by it, which makes the first term about 2.85 degrees when t11 is 0.
    const double pericenterShift = 0.08077 * sinD(g1 - gT) + 0.02139 * sinD(solar) - 0.00676 * sinD(l - solar) +
                                   0.0138 * sinD(l) + 0.01632 * sinD(l + a2) + 0.03547 * sinD(lT + gT - g1);
    const double longitude = meanLongitude - 0.04299 * sinD(a2) - 0.00789 * sinD(a1) - 0.06312 * sinD(ls) -
                             0.00295 * sinD(2 * ls) - 0.02231 * sinD(2 * (ls + gs)) + 0.0065 * sinD(solarNodal);
    const double i =
        meanInclination + 0.04204 * cosD(solarNodal) + 0.00235 * cosD(titanNodal) + 0.0036 * cosD(phi + a2);
    // Scaled in the same way by the sine of the inclination: 0.04204 / sin(18.4602) is 0.133
    // degrees of node.
    const double nodeShift = 0.04204 * sinD(solarNodal) + 0.00235 * sinD(titanNodal) + 0.00358 * sinD(phi + a2);
    return OuterMoonPosition(a, e, i, meanNode + nodeShift / sinD(meanInclination),
                             meanPericenter + pericenterShift / meanEccentricity, longitude);
}

Vector3D Phoebe(const TimeArguments& t) {
    const double days = t.jd - 2433282.5;
    const double years = days / 365.25;
    // OuterMoonPosition takes Saturn's radii and multiplies by the radius again, so the distance
    // is divided by it here: 0.0865752 astronomical units become about 214.7.
    return OuterMoonPosition(AstroConstants::AUtoKilometers(0.0865752f) / SATURN_RADIUS, 0.16326,
                             173.949 - 0.02 * years, 245.998 - 0.41353 * years, 280.165 - 0.19586 * years,
                             277.872 - 0.6541068 * days - 90);
}

std::unique_ptr<Orbit> MakeOrbit(Vector3D (*theory)(const TimeArguments&), double period, double boundingRadius) {
    return std::make_unique<FormulaOrbit>([theory](double jd) { return theory({jd}); }, period, boundingRadius);
}

} // namespace

std::unique_ptr<Orbit> MimasOrbit() {
    return MakeOrbit(Mimas, 0.9424218, 226800);
}

std::unique_ptr<Orbit> EnceladusOrbit() {
    return MakeOrbit(Enceladus, 1.370218, 286800);
}

std::unique_ptr<Orbit> TethysOrbit() {
    return MakeOrbit(Tethys, 1.887802, 354000);
}

std::unique_ptr<Orbit> DioneOrbit() {
    return MakeOrbit(Dione, 2.736915, 453600);
}

std::unique_ptr<Orbit> RheaOrbit() {
    return MakeOrbit(Rhea, 4.5175, 633600);
}

// The period agrees with the mean motion in Titan: 360 / 22.57697855 = 15.9454 days.
std::unique_ptr<Orbit> TitanOrbit() {
    return MakeOrbit(Titan, 15.94544758, 1512000);
}

std::unique_ptr<Orbit> HyperionOrbit() {
    return MakeOrbit(Hyperion, 21.276609, 1968000);
}

std::unique_ptr<Orbit> IapetusOrbit() {
    return MakeOrbit(Iapetus, 79.330183, 4392000);
}

std::unique_ptr<Orbit> PhoebeOrbit() {
    return MakeOrbit(Phoebe, 548.212279, 18120000);
}

} // namespace Orvane::Astronomy::SaturnMoonsOrbit
