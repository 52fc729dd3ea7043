/// The pull of the Sun or the Moon on a high satellite, in SDP4: steady drifts of its elements, and periodic terms.
#pragma once

#include "astronomy/theories/sgp4/mean_elements.h"

#include <utility>

namespace Orvane::Astronomy::Sgp4 {

/// Changes of the elements, in forms that stay finite at zero inclination.
struct Perturbation {
    double eccentricity = 0, inclination = 0, anomaly = 0;
    /// Of the perigee, plus that of the node times the cosine of the inclination.
    double perigeeAndNode = 0;
    /// Of the node, times the sine of the inclination.
    double nodeSine = 0;

    Perturbation operator+(const Perturbation& other) const;
    Perturbation operator*(double factor) const;
};

class ThirdBody {
public:
    static ThirdBody Sun(const MeanElements& satellite, double epochJD);
    static ThirdBody Moon(const MeanElements& satellite, double epochJD);

    /// Per minute.
    const Perturbation& Rates() const { return _rates; }
    Perturbation PeriodicAt(double minutes) const;

private:
    /// The cosine and sine of an angle. The Sun's are published as such, and rounded so that no angle quite has them.
    struct Turn {
        double cosine, sine;

        static Turn Of(double angle) { return {std::cos(angle), std::sin(angle)}; }
        std::pair<double, double> Apply(double x, double y) const {
            return {x * cosine - y * sine, x * sine + y * cosine};
        }
    };
    /// The third body's own orbit, on the equator.
    struct BodyOrbit {
        double eccentricity;
        Turn inclination;
        double node;
        Turn perigee;
        double anomaly, motion;
    };

    ThirdBody(const MeanElements& satellite, const BodyOrbit& body, double strength);

    BodyOrbit _body;
    Perturbation _rates;
    /// Amplitudes of the three functions of the body's true anomaly.
    Perturbation _second, _third, _fourth;
};

} // namespace Orvane::Astronomy::Sgp4
