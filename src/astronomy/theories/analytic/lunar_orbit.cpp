/*
 * Computes the Moon's position by summing periodic terms in longitude, latitude and parallax. The
 * constructor sorts the rows of a term table into three lists, taken from a file or from the
 * built-in text. For a date, computePosition evaluates the fundamental arguments, sums the lists,
 * and turns the result from ecliptic coordinates of date into a J2000 equatorial vector. The lists
 * are filled only during construction.
 */
#include "astronomy/theories/analytic/lunar_orbit.h"

#include "astronomy/theories/analytic/analytic_routines.h"
#include "astronomy/theories/data_file.h"
#include "astronomy/theories/lunar_elp82_orbit.h"

#include <numeric>

namespace Orvane::Astronomy::Analytic {
namespace {

constexpr double EQUATORIAL_RADIUS_KM = 6378.14;
// Degrees. Alone it gives a distance of 6378.14 / sin(0.950724 degrees), about 384,400 km.
constexpr double MEAN_PARALLAX = 0.950724;

// The power applies to the eccentricity factor E. The second longitude row reads 1.27402 * sin(2D
// - M'), and the fifth -0.185596 * E * sin(M). Parallax rows use the cosine instead.
constexpr std::string_view SHIPPED_TERMS = R"(series,amplitude,power,D,M,M',F
longitude,6.28875,0,0,0,1,0
longitude,1.27402,0,2,0,-1,0
longitude,0.658309,0,2,0,0,0
longitude,0.213616,0,0,0,2,0
longitude,-0.185596,1,0,1,0,0
longitude,-0.114336,0,0,0,0,2
latitude,5.12819,0,0,0,0,1
latitude,0.280606,0,0,0,1,1
latitude,0.277693,0,0,0,1,-1
latitude,0.173238,0,2,0,0,-1
parallax,0.051818,0,0,0,1,0
parallax,0.009531,0,2,0,-1,0
parallax,0.007843,0,2,0,0,0
parallax,0.002824,0,0,0,2,0
)";

/// Degrees.
struct Arguments {
    double meanLongitude;
    /// D, M, M' and F.
    std::array<double, 4> delaunay;
    // Scales the summed latitude series as a whole, not its separate terms.
    double latitudeFactor;
};

Arguments ArgumentsAt(double jd) {
    const double t = CenturiesSince1900(jd);
    // Turns elapsed days into degrees within the current turn: half a period after the epoch gives
    // 180, a full period 0.
    const auto cycle = [jd](double period) { return TurnsToDegrees((jd - EPOCH) / period); };
    // Computed first because the arguments below use its sine. The cycle is subtracted, as the
    // node moves backwards along the ecliptic.
    const double node = 259.183275 - cycle(6798.363307) + (0.002078 + 0.000022 * t) * t * t;
    const double shiftedNode = node + 275.05 - 2.3 * t;
    // The sines shared by several arguments are evaluated once here, so a change to one of them
    // shifts every argument that uses it.
    const double longPeriod = sinD(51.2 + 20.2 * t);
    const double venus = 0.003964 * sinD(Polynomial(t, {346.56, 132.87, -0.0091731}));

    const double longitude = 270.434164 + cycle(27.32158213) - (0.001133 - 0.0000019 * t) * t * t +
                             0.000233 * longPeriod + venus + 0.001964 * sinD(node);
    const double elongation = 350.737486 + cycle(29.53058868) - (0.001436 - 0.0000019 * t) * t * t +
                              0.002011 * longPeriod + venus + 0.001964 * sinD(node);
    const double sunAnomaly =
        358.475833 + cycle(365.2596407) - (0.00015 + 0.0000033 * t) * t * t - 0.001778 * longPeriod;
    const double moonAnomaly = 296.104608 + cycle(27.55455094) + (0.009192 + 0.0000144 * t) * t * t +
                               0.000817 * longPeriod + venus + 0.002541 * sinD(node);
    const double fromNode = 11.250889 + cycle(27.21222039) - (0.003211 + 0.0000003 * t) * t * t + venus -
                            0.024691 * sinD(node) - 0.004328 * sinD(shiftedNode);
    return {longitude,
            {elongation, sunAnomaly, moonAnomaly, fromNode},
            1 - 0.0004664 * cosD(node) - 0.0000754 * cosD(shiftedNode)};
}

} // namespace

LunarOrbit::LunarOrbit(const std::filesystem::path& termsFile)
    : CachingOrbit(LunarElp82Orbit::PERIOD, LunarElp82Orbit::BOUNDING_RADIUS) {
    const std::string text = DataFile::IsPresent(termsFile) ? DataFile::Read(termsFile) : std::string(SHIPPED_TERMS);
    // The first field selects the list, so series may be interleaved in the table. A row given
    // twice is stored twice and counts twice in the sum.
    for (const auto& row : DataFile::CsvRows(text, 7)) {
        const auto field = [&row](size_t column) { return DataFile::Number(row[column]); };
        const Term term{field(1), field(2), {field(3), field(4), field(5), field(6)}};
        if (row[0] == "longitude")
            _longitude.push_back(term);
        else if (row[0] == "latitude")
            _latitude.push_back(term);
        else if (row[0] == "parallax")
            _parallax.push_back(term);
        else
            throw DataError("\"" + std::string(row[0]) + "\" is not a series of the lunar theory");
    }
}

Vector3D LunarOrbit::computePosition(double jd) const {
    const Arguments arguments = ArgumentsAt(jd);
    // Is 1 at the 1900 epoch and falls slowly, to 0.99749748 at t = 1. A term of power 0 is
    // unaffected, since its pow is 1.
    const double eccentricityFactor = Polynomial(CenturiesSince1900(jd), {1, -0.002495, -0.00000752});
    const auto sum = [&](const std::vector<Term>& terms, double (*wave)(double)) {
        double total = 0;
        for (const Term& term : terms) {
            // The initial value must be the double 0.0: inner_product accumulates in its type, and
            // an int would truncate the angle at each step.
            const double angle =
                std::inner_product(term.multipliers.begin(), term.multipliers.end(), arguments.delaunay.begin(), 0.0);
            total += term.amplitude * std::pow(eccentricityFactor, term.eccentricityPower) * wave(angle);
        }
        return total;
    };
    // The amplitudes are degrees and the wave functions take degrees; the conversion to radians
    // waits until the frame change.
    const double longitude = arguments.meanLongitude + sum(_longitude, sinD);
    const double latitude = sum(_latitude, sinD) * arguments.latitudeFactor;
    const double parallax = MEAN_PARALLAX + sum(_parallax, cosD);

    const Equatorial ofDate = EclipticToEquatorial(latitude * DEG_TO_RAD, longitude * DEG_TO_RAD);
    const auto [ra, dec] = EpochConvert(jd, AstroConstants::J2000, ofDate);
    // A larger parallax means a nearer Moon: the distance is the Earth's equatorial radius over
    // the sine of the parallax.
    return SphericalToTheoryAxes(ra, dec, EQUATORIAL_RADIUS_KM / sinD(parallax));
}

} // namespace Orvane::Astronomy::Analytic
