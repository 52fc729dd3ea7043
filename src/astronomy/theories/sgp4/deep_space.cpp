/*
 * Sums the pulls of the Sun and the Moon into steady drifts and periodic changes, and applies them
 * to a set of mean elements. The drifts are fixed at construction and also feed the resonance. For
 * a date, ApplySecular has to come first, as it moves the elements from the epoch to that date,
 * and ApplyPeriodic then adds the oscillations on top.
 */
#include "astronomy/theories/sgp4/deep_space.h"

#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy::Sgp4 {
namespace {

/// Within three degrees of the equator the node is too ill-defined to drift.
constexpr double NEARLY_EQUATORIAL = 5.2359877e-2;
/// Below this inclination the periodic terms are applied in Lyddane's form.
constexpr double LYDDANE_INCLINATION = 0.2;

MeanElements ElementRates(const Perturbation& rates, double inclination) {
    const bool hasNode = inclination >= NEARLY_EQUATORIAL && inclination <= PI - NEARLY_EQUATORIAL;
    const double node = hasNode ? rates.nodeSine / std::sin(inclination) : 0;
    // perigeeAndNode is the perigee's change plus cos(inclination) times the node's, so the node's
    // share is taken out here. Near the equator that share is 0 and the perigee receives the
    // whole.
    return {rates.eccentricity, rates.inclination, node, rates.perigeeAndNode - node * std::cos(inclination),
            rates.anomaly};
}

MeanElements Advanced(const MeanElements& elements, const MeanElements& rates, double minutes = 1) {
    return {elements.eccentricity + rates.eccentricity * minutes,
            elements.inclination + rates.inclination * minutes,
            elements.node + rates.node * minutes,
            elements.perigee + rates.perigee * minutes,
            elements.anomaly + rates.anomaly * minutes,
            elements.motion};
}

} // namespace

DeepSpace::DeepSpace(const MeanElements& atEpoch, const MeanElements& earthRates, double epochJD)
    : _sun(ThirdBody::Sun(atEpoch, epochJD)), _moon(ThirdBody::Moon(atEpoch, epochJD)),
      _rates(ElementRates(_sun.Rates() + _moon.Rates(), atEpoch.inclination)),
      _resonance(atEpoch, earthRates, Advanced(earthRates, _rates), epochJD) {}

void DeepSpace::ApplySecular(double minutes, MeanElements& elements) const {
    elements = Advanced(elements, _rates, minutes);
    _resonance.Apply(minutes, elements);
}

void DeepSpace::ApplyPeriodic(double minutes, MeanElements& elements) const {
    const Perturbation change = _sun.PeriodicAt(minutes) + _moon.PeriodicAt(minutes);
    elements.eccentricity += change.eccentricity;
    elements.inclination += change.inclination;
    elements.anomaly += change.anomaly;
    // Taken after the inclination has changed, because the node and perigee corrections below
    // refer to the new inclination.
    const double sine = std::sin(elements.inclination);
    const double cosine = std::cos(elements.inclination);

    const double node = elements.node;
    if (elements.inclination >= LYDDANE_INCLINATION) {
        elements.node += change.nodeSine / sine;
    } else {
        const double alongNode = sine + change.inclination * cosine;
        // Dividing by the sine would blow up as the inclination nears 0. The arctangent of the
        // sideways and the lengthwise change stays finite there.
        elements.node += std::atan2(change.nodeSine, alongNode);
        // The node enters as an angle and not through a sine, so a whole turn more would change
        // the result. SatelliteOrbit::Propagate reduces it to one turn beforehand.
        elements.perigee -= change.inclination * node * sine;
    }
    elements.perigee += change.perigeeAndNode - cosine * (elements.node - node);

    // A tilt of -0.01 is the same plane as one of 0.01 with the node on the opposite side; the
    // perigee gives back the half turn.
    if (elements.inclination < 0) {
        elements.inclination = -elements.inclination;
        elements.node += PI;
        elements.perigee -= PI;
    }
}

} // namespace Orvane::Astronomy::Sgp4
