/// Julian dates to and from one calendar of the caller's choice, with no reform in between (J. Meeus, Astronomical
/// Algorithms, chapter 7).
#pragma once

namespace Orvane::Astronomy::Date {

struct DateStruct {
    int year = 0, month = 1, day = 1, hour = 0, minute = 0;
    double second = 0;
};

/// The floor, except that a negative whole number gives one less.
int INT(double value);
DateStruct JDToDate(double jd, bool gregorian);
double DateToJD(const DateStruct& date, bool gregorian);

} // namespace Orvane::Astronomy::Date
