/// Finds when a body rises, sets, culminates or transits, by sampling a function of the Julian date on shrinking steps.
/// A result of 0 means no event in the window. Without `toJD` the window is one day from `fromJD`; the "Day" forms use
/// the local day that holds `fromJD`. `correctionAngle` is added to every altitude. A NaN altitude throws
/// std::domain_error from the searches for a crossing.
#pragma once

#include <functional>

namespace Orvane::Astronomy::RiseSetCalculator {

/// In any angular unit; positive is above the horizon.
using AltitudeAngleHandler = std::function<double(double jd)>;
using ObjectLongitudeHandle = std::function<double(double jd)>;

/// The first crossing upwards (`sign` 1) or downwards (-1).
double CrossZeroTime(int sign, double fromJD, double toJD, const AltitudeAngleHandler& altitude,
                     double correctionAngle);

double RiseTime(double fromJD, double toJD, const AltitudeAngleHandler& altitude, double correctionAngle);
double RiseTime(double fromJD, const AltitudeAngleHandler& altitude, double correctionAngle);
double RiseDayTime(double fromJD, const AltitudeAngleHandler& altitude, double correctionAngle);

double SetTime(double fromJD, double toJD, const AltitudeAngleHandler& altitude, double correctionAngle);
double SetTime(double fromJD, const AltitudeAngleHandler& altitude, double correctionAngle);
double SetDayTime(double fromJD, const AltitudeAngleHandler& altitude, double correctionAngle);

/// The setting after `riseTime`, which is searched for when 0; failing that, any setting in the window.
double SetAfterRiseTime(double fromJD, double toJD, double riseTime, const AltitudeAngleHandler& altitude,
                        double correctionAngle);
double SetAfterRiseTime(double fromJD, double riseTime, const AltitudeAngleHandler& altitude, double correctionAngle);
double SetAfterRiseDayTime(double fromJD, double riseTime, const AltitudeAngleHandler& altitude,
                           double correctionAngle);

/// When the altitude is highest (`sign` 1) or lowest (any other), to about a second.
double MaximalRiseTime(int sign, double fromJD, double toJD, const AltitudeAngleHandler& altitude);
double MaximalRiseTime(double fromJD, double toJD, const AltitudeAngleHandler& altitude);
double MaximalRiseTime(double fromJD, const AltitudeAngleHandler& altitude);
double MaximalRiseDayTime(double fromJD, const AltitudeAngleHandler& altitude);

double MaximalRiseAngle(double fromJD, double toJD, const AltitudeAngleHandler& altitude);
double MaximalRiseAngle(double fromJD, const AltitudeAngleHandler& altitude);
double MaximalRiseDayAngle(double fromJD, const AltitudeAngleHandler& altitude);

/// The longitudes are compared without wrapping, so they must be continuous over the window.
double TransitTime(double fromJD, double toJD, double observerLongitude, const ObjectLongitudeHandle& objectLongitude);

} // namespace Orvane::Astronomy::RiseSetCalculator
