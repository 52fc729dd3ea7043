/*
 * Evaluates sidereal time as seconds, 240 to the degree, and reduces it to one turn; J2000 gives
 * about 280.46 degrees.
 */
#include "astronomy/theories/sgp4/mean_elements.h"

#include "astronomy/theories/theory_math.h"

namespace Orvane::Astronomy::Sgp4 {

double SiderealTime(double jd) {
    const double seconds =
        Polynomial(Centuries(jd), {67310.54841, 876600.0 * 3600 + 8640184.812866, 0.093104, -6.2e-6});
    return MathEx::CircleRemainder(seconds * DEG_TO_RAD / 240);
}

} // namespace Orvane::Astronomy::Sgp4
