/// What SDP4 adds for periods of 225 minutes and more: the Sun, the Moon and resonance.
#pragma once

#include "astronomy/theories/sgp4/resonance.h"
#include "astronomy/theories/sgp4/third_body.h"

namespace Orvane::Astronomy::Sgp4 {

class DeepSpace {
public:
    /// `earthRates` are the drifts per minute that the Earth's flattening causes.
    DeepSpace(const MeanElements& atEpoch, const MeanElements& earthRates, double epochJD);

    void ApplySecular(double minutes, MeanElements& elements) const;
    void ApplyPeriodic(double minutes, MeanElements& elements) const;

private:
    ThirdBody _sun, _moon;
    MeanElements _rates;
    Resonance _resonance;
};

} // namespace Orvane::Astronomy::Sgp4
