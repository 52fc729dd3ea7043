/*
 * Finds when a body rises, sets or stands highest by sampling an altitude function over a window
 * of Julian dates, first coarsely and then ever more finely around the best find. CrossZeroTime
 * and the MaximalRiseTime that takes a sign do the searching; the other functions choose the sign
 * and the window, which is the one given, one day from a date, or one day from the start of that
 * day. A crossing time of 0 means that there is none.
 */
#include "astronomy/bodies/rise_set_calculator.h"

#include "astronomy/theories/theory_math.h"
#include "astronomy/time/time_utils.h"

#include <optional>
#include <stdexcept>

namespace Orvane::Astronomy::RiseSetCalculator {
namespace {

using TimeUtils::StartOfDay;

/// Days, down to one second.
constexpr double EXTREMUM_STEPS[] = {0.02, 1.0 / 600, 1.0 / 7200, 1.0 / 86400};
/// Samples per day, or per window when that is shorter.
constexpr double CROSSING_SAMPLES[] = {50, 400, 3200, 25600};

/// The first sample that is across while the one before it is not. Samples are counted rather than added up: a tiny
/// step would not move a Julian date.
std::optional<double> FirstCrossing(double from, double to, double step, const std::function<bool(double)>& isAcross) {
    // Written this way round so that a NaN step is refused along with zero.
    if (!(step > 0))
        return std::nullopt;
    const double steps = std::ceil((to - from) / step);
    bool wasAcross = isAcross(from);
    for (std::int64_t i = 1; double(i) <= steps; ++i) {
        // The last sample is held at `to`, even when the step does not divide the window evenly.
        const double jd = std::fmin(from + double(i) * step, to);
        const bool across = isAcross(jd);
        // A body that is across from the start does not count until it has gone back and crossed
        // again.
        if (across && !wasAcross)
            return jd;
        wasAcross = across;
    }
    return std::nullopt;
}

} // namespace

// `sign` is 1 for a rise and -1 for a set. Each pass shrinks the window to the one step that holds
// the crossing. For a full day the steps are 28.8 min, 3.6 min, 27 s and 3.4 s, so the midpoint
// returned is within about 1.7 s.
double CrossZeroTime(int sign, double fromJD, double toJD, const AltitudeAngleHandler& altitude,
                     double correctionAngle) {
    if (!std::isfinite(toJD - fromJD) || toJD <= fromJD)
        return 0;
    const auto isAcross = [&](double jd) {
        const double angle = altitude(jd) + correctionAngle;
        // A NaN would otherwise compare as not across and pass for a body that never rises.
        if (std::isnan(angle))
            throw std::domain_error("the altitude is not a number");
        return Sign(angle) == sign;
    };
    // A window longer than a day still gets 50 samples for each day on the first pass.
    const double span = std::fmin(1, toJD - fromJD);
    bool bracketed = false;
    for (const double samples : CROSSING_SAMPLES) {
        const double step = span / samples;
        std::optional<double> after = FirstCrossing(fromJD, toJD, step, isAcross);
        if (!after && bracketed)
            break; // the bracket is as narrow as a Julian date can tell
        // The correction angle can be left out here, as a constant does not move the extreme. It
        // counts as a crossing only if the window starts on the other side and the extreme is
        // across.
        if (!after) {
            // The body may only graze the horizon, between two samples.
            after = std::fmin(MaximalRiseTime(sign, fromJD, toJD, altitude), toJD);
            if (isAcross(fromJD) || !isAcross(*after))
                return 0;
        }
        fromJD = std::fmax(*after - step, fromJD);
        toJD = *after;
        bracketed = true;
    }
    return (fromJD + toJD) / 2;
}

// Finds the highest point for sign 1 and the lowest for any other sign. The ends may come in
// either order.
double MaximalRiseTime(int sign, double fromJD, double toJD, const AltitudeAngleHandler& altitude) {
    const double length = std::abs(toJD - fromJD);
    if (!std::isfinite(length))
        return 0;
    if (length <= *std::rbegin(EXTREMUM_STEPS))
        return (altitude(fromJD) > altitude(toJD)) == (sign == 1) ? fromJD : toJD;

    // These three count from `start`.
    const double start = std::fmin(fromJD, toJD);
    // Near a present-day Julian date a double resolves only about 5e-10 days; small offsets keep
    // far more digits.
    double low = 0, high = length, best = length / 2;
    double bestValue = -INFINITY;
    for (const double step : EXTREMUM_STEPS) {
        // The finest step is always shorter than the window here, since shorter windows have
        // returned above, so at least one pass runs.
        if (step >= length)
            continue;
        const double steps = std::ceil((high - low) / step);
        for (std::int64_t i = 0; double(i) <= steps; ++i) {
            const double offset = std::fmin(low + double(i) * step, high);
            // The strict comparison keeps the earliest of equal samples and passes over NaN.
            if (const double value = altitude(start + offset) * (sign == 1 ? 1 : -1); value > bestValue) {
                bestValue = value;
                best = offset;
            }
        }
        // The next pass looks one step to either side of the best sample, so a peak narrower than
        // the first step can be missed.
        low = std::fmax(low, best - step);
        high = std::fmin(high, best + step);
    }
    return start + best;
}

double RiseTime(double fromJD, double toJD, const AltitudeAngleHandler& altitude, double correctionAngle) {
    return CrossZeroTime(1, fromJD, toJD, altitude, correctionAngle);
}

double RiseTime(double fromJD, const AltitudeAngleHandler& altitude, double correctionAngle) {
    return RiseTime(fromJD, fromJD + 1, altitude, correctionAngle);
}

double RiseDayTime(double fromJD, const AltitudeAngleHandler& altitude, double correctionAngle) {
    return RiseTime(StartOfDay(fromJD), altitude, correctionAngle);
}

double SetTime(double fromJD, double toJD, const AltitudeAngleHandler& altitude, double correctionAngle) {
    return CrossZeroTime(-1, fromJD, toJD, altitude, correctionAngle);
}

double SetTime(double fromJD, const AltitudeAngleHandler& altitude, double correctionAngle) {
    return SetTime(fromJD, fromJD + 1, altitude, correctionAngle);
}

double SetDayTime(double fromJD, const AltitudeAngleHandler& altitude, double correctionAngle) {
    return SetTime(StartOfDay(fromJD), altitude, correctionAngle);
}

double SetAfterRiseTime(double fromJD, double toJD, double riseTime, const AltitudeAngleHandler& altitude,
                        double correctionAngle) {
    if (riseTime == 0)
        riseTime = RiseTime(fromJD, toJD, altitude, correctionAngle);
    const double afterRise = riseTime == 0 ? 0 : SetTime(riseTime, toJD, altitude, correctionAngle);
    return afterRise != 0 ? afterRise : SetTime(fromJD, toJD, altitude, correctionAngle);
}

double SetAfterRiseTime(double fromJD, double riseTime, const AltitudeAngleHandler& altitude, double correctionAngle) {
    return SetAfterRiseTime(fromJD, fromJD + 1, riseTime, altitude, correctionAngle);
}

double SetAfterRiseDayTime(double fromJD, double riseTime, const AltitudeAngleHandler& altitude,
                           double correctionAngle) {
    return SetAfterRiseTime(StartOfDay(fromJD), riseTime, altitude, correctionAngle);
}

double MaximalRiseTime(double fromJD, double toJD, const AltitudeAngleHandler& altitude) {
    return MaximalRiseTime(1, fromJD, toJD, altitude);
}

double MaximalRiseTime(double fromJD, const AltitudeAngleHandler& altitude) {
    return MaximalRiseTime(fromJD, fromJD + 1, altitude);
}

double MaximalRiseDayTime(double fromJD, const AltitudeAngleHandler& altitude) {
    return MaximalRiseTime(StartOfDay(fromJD), altitude);
}

double MaximalRiseAngle(double fromJD, double toJD, const AltitudeAngleHandler& altitude) {
    return altitude(MaximalRiseTime(fromJD, toJD, altitude));
}

double MaximalRiseAngle(double fromJD, const AltitudeAngleHandler& altitude) {
    return MaximalRiseAngle(fromJD, fromJD + 1, altitude);
}

double MaximalRiseDayAngle(double fromJD, const AltitudeAngleHandler& altitude) {
    return MaximalRiseAngle(StartOfDay(fromJD), altitude);
}

// Looks for the smallest distance between the two longitudes, so it gives the closest approach in
// the window even if they never meet. They are subtracted as they come and must share one unit and
// range.
double TransitTime(double fromJD, double toJD, double observerLongitude, const ObjectLongitudeHandle& objectLongitude) {
    return MaximalRiseTime(-1, fromJD, toJD,
                           [&](double jd) { return std::abs(objectLongitude(jd) - observerLongitude); });
}

} // namespace Orvane::Astronomy::RiseSetCalculator
