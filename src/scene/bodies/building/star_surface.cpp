#include "scene/bodies/building/star_surface.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Orvane::Skyloom::StarSurface {
namespace {

/// The white point: Vega and the other A0 stars are the "white" of the colour names.
constexpr double WHITE_KELVIN = 9000;
/// The limb is seen this much cooler.
constexpr float LIMB_COOLING = 0.8f;
/// Late F: Procyon, at about 6,500 K, has the convection; Canopus, an early F, hardly any.
constexpr float SPOTS_BELOW = 6700;
/// Applied to the linear intensities in place of the display's own, steeper curve: a star's colour is seen against
/// the dark, and this keeps it as strong as the eye finds it.
constexpr double GAMMA = 1.25;

/// The CIE 1931 2-degree observer, from the sums of Gaussians of Wyman, Sloan and Shirley (2013).
double Lobe(double wavelength, double mean, double below, double above) {
    const double t = (wavelength - mean) / (wavelength < mean ? below : above);
    return std::exp(-0.5 * t * t);
}

std::array<double, 3> Observer(double nm) {
    return {1.056 * Lobe(nm, 599.8, 37.9, 31.0) + 0.362 * Lobe(nm, 442.0, 16.0, 26.7) -
                0.065 * Lobe(nm, 501.1, 20.4, 26.2),
            0.821 * Lobe(nm, 568.8, 46.9, 40.5) + 0.286 * Lobe(nm, 530.9, 16.3, 31.1),
            1.217 * Lobe(nm, 437.0, 11.8, 36.0) + 0.681 * Lobe(nm, 459.0, 26.0, 13.8)};
}

/// Linear sRGB of Planck's spectrum, to a common scale.
std::array<double, 3> LinearRgb(double kelvin) {
    constexpr double SECOND_RADIATION_CONSTANT = 1.4387769e7; // nm K
    double x = 0, y = 0, z = 0;
    for (double nm = 380; nm <= 780; nm += 5) {
        const double radiance = 1 / (std::pow(nm / 500, 5) * std::expm1(SECOND_RADIATION_CONSTANT / (nm * kelvin)));
        const auto [xBar, yBar, zBar] = Observer(nm);
        x += xBar * radiance;
        y += yBar * radiance;
        z += zBar * radiance;
    }
    return {3.2406 * x - 1.5372 * y - 0.4986 * z, -0.9689 * x + 1.8758 * y + 0.0415 * z,
            0.0557 * x - 0.2040 * y + 1.0570 * z};
}

} // namespace

Engine::Color ColorOf(float kelvin) {
    static const std::array<double, 3> WHITE = LinearRgb(WHITE_KELVIN);
    const std::array<double, 3> linear = LinearRgb(std::clamp(double(kelvin), 1000.0, 60000.0));
    std::array<double, 3> balanced{};
    for (std::size_t i = 0; i < 3; ++i)
        balanced[i] = std::max(linear[i] / WHITE[i], 0.0);
    const double brightest = std::max({balanced[0], balanced[1], balanced[2]});
    const auto channel = [&](std::size_t i) { return float(std::pow(balanced[i] / brightest, 1 / GAMMA)); };
    return {channel(0), channel(1), channel(2), 1};
}

Engine::Color LimbColorOf(float kelvin) {
    return ColorOf(kelvin * LIMB_COOLING);
}

bool HasSpots(float kelvin) {
    return kelvin < SPOTS_BELOW;
}

} // namespace Orvane::Skyloom::StarSurface
