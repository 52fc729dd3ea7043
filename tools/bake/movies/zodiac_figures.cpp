/*
 * Reads stick figures from a recipe file, finds their stars in a measured catalogue and gives each
 * figure the ecliptic longitude at which its picture is centred. PlaceZodiacFigures runs the
 * chain: ReadZodiacFigures parses and validates, StarsOf resolves names to stars, and CentreOf
 * measures their extent through EclipticOf. Bad recipes and unknown stars stop the chain instead
 * of yielding a partial figure. EclipticOf and DirectionOfEcliptic share the axes and obliquity
 * below, so a change to either conversion must be mirrored in the other.
 */
#include "bake/movies/zodiac_figures.h"

#include "engine/base/strings.h"

#include <cmath>

namespace Bake {
namespace {

using Engine::Vector2;
using Engine::Vector3;

/// The galactic axes in the equatorial frame of J2000, as the star readers use them (Hipparcos, ESA 1997, eq. 1.5.11).
constexpr Vector3 GALACTIC_CENTRE{-0.0548755604f, -0.8734370902f, -0.4838350155f};
constexpr Vector3 GALACTIC_LONGITUDE_90{0.4941094279f, -0.4448296300f, 0.7469822445f};
constexpr Vector3 GALACTIC_POLE{-0.8676661490f, -0.1980763734f, 0.4559837762f};
/// The obliquity of the ecliptic at J2000 (IAU 2006), in degrees.
constexpr double OBLIQUITY = 23.4392794;

} // namespace

std::vector<ZodiacFigure> ReadZodiacFigures(const Path& file) {
    std::vector<ZodiacFigure> figures;
    for (const Recipe& recipe : ReadRecipes(file)) {
        const Step& head = recipe.steps.front();
        if (head.Verb() != "figure")
            head.Fail("expected figure");
        ZodiacFigure figure{recipe.name, head.Text("label"), {}, head.Number("span", ZODIAC_PICTURE_SPAN)};
        // Written as a negated range so that a NaN span fails too. Below 120 degrees, tan(span /
        // 2) stays under three times its value at 60, which bounds the picture's size.
        if (!(figure.span >= ZODIAC_PICTURE_SPAN && figure.span < 120))
            head.Fail("a picture spans 60 to 120 degrees");
        head.CheckAllRead();
        for (const Step& step : std::span(recipe.steps).subspan(1)) {
            if (step.Verb() != "line")
                step.Fail("expected line");
            std::vector<std::string> stars;
            for (const std::string_view star : Engine::Strings::Split(step.Text("stars"), ','))
                stars.emplace_back(star);
            if (std::ranges::any_of(stars, &std::string::empty))
                step.Fail("a star has no designation");
            step.CheckAllRead();
            figure.lines.push_back(std::move(stars));
        }
        if (figure.lines.empty())
            head.Fail("a figure needs lines");
        figures.push_back(std::move(figure));
    }
    return figures;
}

Vector2 EclipticOf(Vector3 direction) {
    // The star files' frame is left-handed: its Y points to galactic longitude 270 degrees.
    const Vector3 equatorial =
        GALACTIC_CENTRE * direction.x - GALACTIC_LONGITUDE_90 * direction.y + GALACTIC_POLE * direction.z;
    const double e = OBLIQUITY * M_PI / 180, x = equatorial.x;
    // Turns the frame about X, the equinox, by the obliquity, so x stays as it is. The equatorial
    // pole (0, 0, 1) gives y = 0.398 and z = 0.917: longitude 90, latitude 66.56.
    const double y = equatorial.y * std::cos(e) + equatorial.z * std::sin(e);
    const double z = -equatorial.y * std::sin(e) + equatorial.z * std::cos(e);
    double longitude = std::atan2(y, x) * 180 / M_PI;
    if (longitude < 0)
        longitude += 360;
    return {float(longitude), float(std::atan2(z, std::hypot(x, y)) * 180 / M_PI)};
}

Vector3 DirectionOfEcliptic(Vector2 ecliptic) {
    const double longitude = ecliptic.x * M_PI / 180, latitude = ecliptic.y * M_PI / 180, e = OBLIQUITY * M_PI / 180;
    const double x = std::cos(latitude) * std::cos(longitude), y = std::cos(latitude) * std::sin(longitude),
                 z = std::sin(latitude);
    const Vector3 equatorial{float(x), float(y * std::cos(e) - z * std::sin(e)),
                             float(y * std::sin(e) + z * std::cos(e))};
    // The three axes are orthonormal, so dot products with them undo the sum in EclipticOf; the
    // minus sign restores the left-handed Y.
    return {Vector3::Dot(equatorial, GALACTIC_CENTRE), -Vector3::Dot(equatorial, GALACTIC_LONGITUDE_90),
            Vector3::Dot(equatorial, GALACTIC_POLE)};
}

// DrawFigure looks up each designation in this list without checking the result, so every name
// must either be here or throw.
std::vector<Star> StarsOf(const ZodiacFigure& figure, std::span<const Star> catalogue) {
    std::vector<Star> stars;
    for (const auto& line : figure.lines) {
        for (const std::string& designation : line) {
            if (std::ranges::find(stars, designation, &Star::designation) != stars.end())
                continue;
            const auto found = std::ranges::find(catalogue, designation, &Star::designation);
            if (found == catalogue.end())
                throw std::invalid_argument(figure.picture + ": no star is called " + designation);
            stars.push_back(*found);
        }
    }
    return stars;
}

// Needs at least one star, and all of them within 180 degrees of longitude of the first.
Vector2 CentreOf(std::span<const Star> stars) {
    // Longitudes are taken about the first star's, so that a figure across 0 degrees has no seam.
    const float reference = EclipticOf(stars.front().direction).x;
    Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (const Star& star : stars) {
        Vector2 at = EclipticOf(star.direction);
        // With the first star at 350, one at 10 becomes 370, so the middle is 360, which the wrap
        // below turns into 0; plain longitudes would give 180.
        at.x = reference + std::remainder(at.x - reference, 360.0f);
        low = {std::min(low.x, at.x), std::min(low.y, at.y)};
        high = {std::max(high.x, at.x), std::max(high.y, at.y)};
    }
    Vector2 centre = (low + high) / 2;
    centre.x -= 360 * std::floor(centre.x / 360);
    return centre;
}

std::vector<PlacedFigure> PlaceZodiacFigures(const Path& figuresFile, const Path& catalogue) {
    const std::vector<Star> measured = ReadMeasuredStars(catalogue);
    std::vector<PlacedFigure> placed;
    for (ZodiacFigure& figure : ReadZodiacFigures(figuresFile)) {
        std::vector<Star> stars = StarsOf(figure, measured);
        const float longitude = CentreOf(stars).x;
        // Moved only now, because StarsOf and CentreOf had to read both first.
        placed.push_back({std::move(figure), std::move(stars), longitude});
    }
    return placed;
}

} // namespace Bake
