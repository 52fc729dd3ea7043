/// The script of "Movie01", the sizes of the Sun, the planets, Pluto and the Moon: a caption names each body with its
/// radius while the clip shows it. It builds no tracks; the clip moves everything.
#pragma once

#include "movies/player/form_movie.h"

namespace Orvane::Skyloom::Movies {

class Movie01Helper final : public MovieScript {
public:
    struct Caption {
        /// A key of the table "name".
        std::string_view key;
        /// Written as it stands in every language: the radius in km, with a comma between thousands.
        std::string_view suffix;
        /// Seconds.
        float from, to;
    };

    /// The current published radii: the IAU's nominal solar radius, New Horizons' Pluto, equatorial radii of the
    /// giants and mean radii of the rocky bodies.
    static constexpr Caption CAPTIONS[] = {
        {"name_Pluto", " - R 1,188 km", 5, 11},     {"name_Moon", " - R 1,737 km", 11, 18},
        {"name_Mercury", " - R 2,440 km", 18, 27},  {"name_Mars", " - R 3,390 km", 27, 36},
        {"name_Venus", " - R 6,052 km", 36, 45},    {"name_Earth", " - R 6,371 km", 45, 52},
        {"name_Neptune", " - R 24,764 km", 52, 61}, {"name_Uranus", " - R 25,559 km", 61, 69},
        {"name_Saturn", " - R 60,268 km", 69, 77},  {"name_Jupiter", " - R 71,492 km", 77, 85},
        {"name_Sun", " - R 695,700 km", 88, 99},
    };
    static constexpr std::string_view TITLES = "Movie01Titles";

    void SetUp(FormMovie& player) override;
};

} // namespace Orvane::Skyloom::Movies
