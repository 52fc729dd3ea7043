// The f are inclination functions and the g eccentricity functions, numbered as in Spacetrack Report No. 3.
#include "astronomy/theories/sgp4/resonance.h"

#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy::Sgp4 {
namespace {

/// Radians per minute.
constexpr double EARTH_ROTATION = 4.37526908801129966e-3;
// The longest integration step, half a day. The results depend on it, because each step is a
// truncated Taylor series.
constexpr double STEP_MINUTES = 720;

} // namespace

Resonance::Resonance(const MeanElements& atEpoch, const MeanElements& earthRates, const MeanElements& allRates,
                     double epochJD)
    : _atEpoch(atEpoch), _perigeeRate(earthRates.perigee), _siderealAtEpoch(SiderealTime(epochJD)),
      _isOneDay(atEpoch.motion > 0.0034906585 && atEpoch.motion < 0.0052359877) {
    if (_isOneDay)
        _terms = OneDayTerms(atEpoch);
    else if (atEpoch.motion >= 8.26e-3 && atEpoch.motion <= 9.24e-3 && atEpoch.eccentricity >= 0.5)
        _terms = HalfDayTerms(atEpoch);
    _longitudeAtEpoch = atEpoch.anomaly + LongitudeOffset(atEpoch, _siderealAtEpoch);
    // The offset is linear in its arguments, so passing rates gives the rate of the offset.
    // allRates.anomaly already contains the mean motion at the epoch; it is taken out because
    // Apply adds the motion of the moment instead.
    _longitudeDrift = allRates.anomaly + LongitudeOffset(allRates, EARTH_ROTATION) - atEpoch.motion;
}

double Resonance::LongitudeOffset(const MeanElements& elements, double siderealAngle) const {
    // A one-day orbit is followed by its longitude over the turning Earth. A half-day orbit makes
    // two revolutions per turn of the Earth, so the node and the sidereal angle count twice, and
    // the perigee is left to the terms.
    return _isOneDay ? elements.node + elements.perigee - siderealAngle : 2 * (elements.node - siderealAngle);
}

std::vector<Resonance::Term> Resonance::OneDayTerms(const MeanElements& elements) {
    const double e2 = Square(elements.eccentricity);
    const double c = std::cos(elements.inclination);
    const double a = SemiMajorAxis(elements.motion);
    const double g200 = Polynomial(e2, {1, -2.5, 0.8125});
    const double g310 = 1 + 2 * e2;
    const double g300 = Polynomial(e2, {1, -6, 6.60937});
    const double f220 = 0.75 * Square(1 + c);
    const double f311 = 0.9375 * (1 - c * c) * (1 + 3 * c) - 0.75 * (1 + c);
    const double f330 = 1.875 * cube(1 + c);
    const double scale = 3 * Square(elements.motion / a);
    // The second and third terms are sines of two and three times the longitude less its phase,
    // hence the factors 2 and 3 on their phases: sin(2 * (x - p)) is sin(2 * x - 2 * p).
    return {{scale * f311 * g310 * 2.1460748e-6 / a, 0, 1, 0.13130908},
            {2 * scale * f220 * g200 * 1.7891679e-6, 0, 2, 2 * 2.8843198},
            {3 * scale * f330 * g300 * 2.2123015e-7 / a, 0, 3, 3 * 0.37448087}};
}

std::vector<Resonance::Term> Resonance::HalfDayTerms(const MeanElements& elements) {
    const double e = elements.eccentricity;
    using Fit = std::initializer_list<double>;
    // Picks one of two polynomials in the eccentricity, lowest power first. The fits belong to
    // separate ranges and are not interchangeable; at the limits 0.65, 0.7 and 0.715 the choice of
    // side follows the comparison used.
    const auto fit = [e](bool useFirst, Fit first, Fit second) { return Polynomial(e, useFirst ? first : second); };
    const bool low = e <= 0.65;
    const double g201 = -0.306 - (e - 0.64) * 0.440;
    const double g211 = fit(low, {3.616, -13.2470, 16.2900}, {-72.099, 331.819, -508.738, 266.724});
    const double g310 = fit(low, {-19.302, 117.3900, -228.4190, 156.5910}, {-346.844, 1582.851, -2415.925, 1246.113});
    const double g322 = fit(low, {-18.9068, 109.7927, -214.6334, 146.5816}, {-342.585, 1554.908, -2366.899, 1215.972});
    const double g410 = fit(low, {-41.122, 242.6940, -471.0940, 313.9530}, {-1052.797, 4758.686, -7193.992, 3651.957});
    const double g422 =
        fit(low, {-146.407, 841.8800, -1629.014, 1083.4350}, {-3581.690, 16178.110, -24462.770, 12422.520});
    // The only function here with three ranges: up to 0.65, up to 0.715, and above. An
    // eccentricity of 0.7 takes the quadratic in the middle.
    const double g520 = low ? Polynomial(e, {-532.114, 3017.977, -5740.032, 3708.2760})
                            : fit(e <= 0.715, {1464.74, -4664.75, 3763.64}, {-5149.66, 29936.92, -54087.36, 31324.56});
    const double g533 =
        fit(e < 0.7, {-919.22770, 4988.6100, -9064.7700, 5542.21}, {-37995.780, 161616.52, -229838.20, 109377.94});
    const double g521 =
        fit(e < 0.7, {-822.71072, 4568.6173, -8491.4146, 5337.524}, {-51752.104, 218913.95, -309468.16, 146349.42});
    const double g532 =
        fit(e < 0.7, {-853.66600, 4690.2500, -8624.7700, 5341.4}, {-40023.880, 170470.89, -242699.48, 115605.82});

    const double s = std::sin(elements.inclination);
    const double c = std::cos(elements.inclination);
    const double f220 = 0.75 * Square(1 + c);
    const double f221 = 1.5 * s * s;
    const double f321 = 1.875 * s * Polynomial(c, {1, -2, -3});
    const double f322 = -1.875 * s * Polynomial(c, {1, 2, -3});
    const double f441 = 35 * s * s * f220;
    const double f442 = 39.3750 * Square(s * s);
    const double f522 = 9.84375 * s * (s * s * Polynomial(c, {1, -2, -5}) + 0.33333333 * Polynomial(c, {-2, 4, 6}));
    const double f523 = s * (4.92187512 * s * s * Polynomial(c, {-2, -4, 10}) + 6.56250012 * Polynomial(c, {1, 2, -3}));
    const double f542 = 29.53125 * s * Polynomial(c, {2, -8, -12, 8, 10});
    const double f543 = 29.53125 * s * Polynomial(c, {-2, -8, 12, 8, -10});

    // The strength of each harmonic of the gravity field at this distance, and its phase.
    const double a = SemiMajorAxis(elements.motion);
    const double scale = 3 * Square(elements.motion / a);
    const double h22 = scale * 1.7891679e-6, phase22 = 5.7686396;
    const double h32 = scale * 3.7393792e-7 / a, phase32 = 0.95240898;
    const double h44 = 2 * scale * 7.3636953e-9 / Square(a), phase44 = 1.8014998;
    const double h52 = scale * 1.1428639e-7 / cube(a), phase52 = 1.0508330;
    const double h54 = 2 * scale * 2.1765803e-9 / cube(a), phase54 = 4.4108898;
    // The integers are the multiples of the perigee and of the longitude. Terms of one harmonic
    // share strength and phase and differ in the perigee's multiple, so {2, 1} stands for sin(2 *
    // perigee + longitude - phase).
    return {{h22 * f220 * g201, 2, 1, phase22}, {h22 * f221 * g211, 0, 1, phase22},
            {h32 * f321 * g310, 1, 1, phase32}, {h32 * f322 * g322, -1, 1, phase32},
            {h44 * f441 * g410, 2, 2, phase44}, {h44 * f442 * g422, 0, 2, phase44},
            {h52 * f522 * g520, 1, 1, phase52}, {h52 * f523 * g532, -1, 1, phase52},
            {h54 * f542 * g521, 1, 2, phase54}, {h54 * f543 * g533, -1, 2, phase54}};
}

void Resonance::Apply(double minutes, MeanElements& elements) const {
    if (_terms.empty())
        return;
    // The integration restarts from the epoch on each call and keeps nothing between calls, so
    // dates may be asked for in any order. The price is time that grows with the distance from the
    // epoch.
    double longitude = _longitudeAtEpoch;
    double motion = _atEpoch.motion;
    for (double time = 0; time != minutes;) {
        // Only the drift from the Earth's flattening moves the perigee here; the drift from the
        // Sun and the Moon reaches the result through the elements passed in.
        const double perigee = _atEpoch.perigee + _perigeeRate * time;
        const double longitudeRate = motion + _longitudeDrift;
        double motionRate = 0;
        double motionAcceleration = 0;
        for (const Term& term : _terms) {
            const double angle = term.perigees * perigee + term.longitudes * longitude - term.phase;
            motionRate += term.amplitude * std::sin(angle);
            // The derivative of the line above with respect to time, with the perigee's slow
            // motion neglected.
            motionAcceleration += term.amplitude * term.longitudes * std::cos(angle) * longitudeRate;
        }
        // Works in both directions and lands exactly on the target, which the loop's != relies on:
        // 1500 minutes are reached through 720, 1440 and 1500, and -1000 through -720 and -1000.
        const double next = MathEx::clamp(minutes, time - STEP_MINUTES, time + STEP_MINUTES);
        const double step = next - time;
        // The longitude is moved first, but with rates taken at the start of the step, so the
        // order of these two updates does not matter.
        longitude += (longitudeRate + 0.5 * motionRate * step) * step;
        motion += (motionRate + 0.5 * motionAcceleration * step) * step;
        time = next;
    }
    elements.motion = motion;
    // Turns the resonant longitude back into an anomaly. The node and perigee must already be
    // those of the target date, which is why DeepSpace::ApplySecular advances the elements before
    // it calls this.
    elements.anomaly = longitude - LongitudeOffset(elements, _siderealAtEpoch + EARTH_ROTATION * minutes);
}

} // namespace Orvane::Astronomy::Sgp4
