/// The twelve zodiac pictures of movie 7, "Textures/Movies/Zodiac/pict01" to "pict12": our own stick figures, from
/// assets/source/movies/zodiac.txt, over the real stars of each constellation. Each is a gnomonic view of the sky about
/// the point of the ecliptic at the figure's longitude as seen from the Earth, ecliptic north up and east to the left,
/// all at one scale, so that the stage can lay every picture on the sky at the same size. "Movies/Zodiac" lists the
/// pictures' centres.
#include "bake/framework/job.h"
#include "bake/movies/diagram_canvas.h"
#include "bake/movies/zodiac_figures.h"

#include <nlohmann/json.hpp>

namespace Bake {
namespace {

using Engine::Mathf::DEG_TO_RAD;

/// Pixels on a side of a picture of the usual span; a picture is shown at about half that. A wider one has more
/// pixels, at the same scale at its centre.
constexpr int SIZE = 768;

int SizeOf(const ZodiacFigure& figure) {
    const float across = std::tan(figure.span / 2 * DEG_TO_RAD) / std::tan(ZODIAC_PICTURE_SPAN / 2 * DEG_TO_RAD);
    return 2 * int(std::lround(SIZE * across / 2));
}

Vector3 EclipticDirection(Vector2 at) {
    const float longitude = at.x * DEG_TO_RAD, latitude = at.y * DEG_TO_RAD;
    return {std::cos(latitude) * std::cos(longitude), std::cos(latitude) * std::sin(longitude), std::sin(latitude)};
}

/// Where a star falls on the picture, in pixels, about a figure centred on `centre`.
Vector2 Project(const Star& star, Vector2 centre, float span, int size) {
    const Vector3 middle = EclipticDirection(centre), direction = EclipticDirection(EclipticOf(star.direction));
    const Vector3 east = Vector3{-std::sin(centre.x * DEG_TO_RAD), std::cos(centre.x * DEG_TO_RAD), 0};
    const Vector3 north = Vector3::Cross(middle, east);
    const float depth = Vector3::Dot(direction, middle);
    const float scale = size / 2.0f / std::tan(span / 2 * DEG_TO_RAD);
    return Vector2{-Vector3::Dot(direction, east), Vector3::Dot(direction, north)} / depth * scale +
           Vector2::One() * (size / 2.0f);
}

/// A shown radius in pixels: a third-magnitude star about two pixels, brighter ones larger.
float DotRadius(float magnitude) {
    return std::clamp(1.4f + 0.55f * (4.5f - magnitude), 0.9f, 4.0f) * 2;
}

Engine::Image DrawFigure(const ZodiacFigure& figure, std::span<const Star> stars, Vector2 centre) {
    const int size = SizeOf(figure);
    DiagramCanvas canvas(size, size);
    const auto place = [&](const std::string& designation) {
        return *std::ranges::find(stars, designation, &Star::designation);
    };
    // The lines stop short of their stars, which stand free of them.
    for (const auto& line : figure.lines) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Star &from = place(line[i - 1]), &to = place(line[i]);
            const Vector2 a = Project(from, centre, figure.span, size), b = Project(to, centre, figure.span, size);
            const Vector2 along = (b - a).Normalized();
            const float gapA = DotRadius(from.magnitude) + 5, gapB = DotRadius(to.magnitude) + 5;
            if ((b - a).Magnitude() > gapA + gapB)
                canvas.Line(a + along * gapA, b - along * gapB, 2.2f, DIAGRAM_ACCENT, 0.9f);
        }
    }
    for (const Star& star : stars) {
        const Vector2 at = Project(star, centre, figure.span, size);
        const float radius = DotRadius(star.magnitude);
        canvas.Disc(at, radius * 2.2f, DIAGRAM_WHITE, 0.12f, radius * 2);
        canvas.Disc(at, radius, DIAGRAM_WHITE, 1, 1.5f);
    }
    return canvas.ToImage();
}

void BakeZodiac(const Output& output, const Path& figuresFile) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const PlacedFigure& placed : PlaceZodiacFigures(figuresFile, ZODIAC_STARS)) {
        // Every picture is centred on the ecliptic, so that the direction from the Earth through the Sun meets its
        // middle; the figure stands above or below it as its stars do.
        const Vector2 centre{placed.longitude, 0};
        const std::string& name = placed.figure.picture;
        output.Write("resources/Textures/Movies/Zodiac/" + name + ".png",
                     DrawFigure(placed.figure, placed.stars, centre).EncodePng());
        list.push_back({{"picture", "Textures/Movies/Zodiac/" + name},
                        {"label", placed.figure.label},
                        {"longitude", std::round(double(centre.x) * 100) / 100},
                        {"latitude", 0},
                        {"span", placed.figure.span}});
    }
    output.Write("resources/Movies/Zodiac.json", list.dump(2) + "\n");
}

} // namespace

void AddZodiacJobs(JobList& jobs) {
    const Path file = jobs.Source("movies/zodiac.txt");
    if (!jobs.HasPackage("swe-basic-data", ZODIAC_STARS))
        return;
    jobs.Add({.name = "movies/zodiac", .inputs = {file, ZODIAC_STARS}, .run = [=](const Output& output) {
                  BakeZodiac(output, file);
              }});
}

} // namespace Bake
