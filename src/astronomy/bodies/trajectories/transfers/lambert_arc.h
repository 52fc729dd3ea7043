/// A Keplerian arc about one centre that joins two positions in a given time: the solution of Lambert's problem that
/// goes less than once around, in the sense of the planets. Used to lay a craft's cruise between the real places and
/// dates of its encounters.
#pragma once

#include "astronomy/astro_constants.h"

#include <optional>

namespace Orvane::Astronomy {

class LambertArc {
public:
    /// Kilometres in a right-handed frame whose z is the pole of the planets' motion (such as the J2000 ecliptic);
    /// `days` > 0; `mu` in km^3/s^2, the Sun's by default. None when no arc of less than one turn fits.
    static std::optional<LambertArc> Solve(Vector3D from, Vector3D to, double days, double mu = SUN_MU);

    /// The Sun's gravitational parameter (IAU 2009 system of astronomical constants, TDB-compatible), km^3/s^2.
    static constexpr double SUN_MU = 1.32712440041e11;

    /// `days` after departure; beyond the arc's ends it follows the same conic.
    Vector3D Position(double days) const;
    /// Km/s at departure and at arrival.
    Vector3D DepartureVelocity() const { return _departureVelocity; }
    Vector3D ArrivalVelocity() const { return _arrivalVelocity; }
    double Days() const { return _days; }

private:
    LambertArc(Vector3D from, Vector3D velocity, Vector3D arrival, double days, double mu)
        : _from(from), _departureVelocity(velocity), _arrivalVelocity(arrival), _days(days), _mu(mu) {}

    Vector3D _from, _departureVelocity, _arrivalVelocity;
    double _days, _mu;
};

} // namespace Orvane::Astronomy
