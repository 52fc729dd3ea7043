/// The resonance of a one-day orbit, or an eccentric half-day one, with the Earth's uneven gravity, in SDP4.
#pragma once

#include "astronomy/theories/sgp4/mean_elements.h"

#include <vector>

namespace Orvane::Astronomy::Sgp4 {

class Resonance {
public:
    /// `earthRates` are the drifts per minute that the Earth's flattening causes, `allRates` those of all causes.
    Resonance(const MeanElements& atEpoch, const MeanElements& earthRates, const MeanElements& allRates,
              double epochJD);

    /// Replaces the mean motion and anomaly, if the orbit resonates. Integrates from the epoch in half days.
    void Apply(double minutes, MeanElements& elements) const;

private:
    /// The mean motion changes by amplitude * sin(perigees * perigee + longitudes * longitude - phase) per minute.
    struct Term {
        double amplitude;
        int perigees, longitudes;
        double phase;
    };

    static std::vector<Term> OneDayTerms(const MeanElements& elements);
    static std::vector<Term> HalfDayTerms(const MeanElements& elements);
    /// The resonant longitude less the mean anomaly.
    double LongitudeOffset(const MeanElements& elements, double siderealAngle) const;

    MeanElements _atEpoch;
    double _perigeeRate;
    double _siderealAtEpoch;
    bool _isOneDay;
    double _longitudeAtEpoch = 0;
    /// The longitude's rate less the mean motion.
    double _longitudeDrift = 0;
    std::vector<Term> _terms;
};

} // namespace Orvane::Astronomy::Sgp4
