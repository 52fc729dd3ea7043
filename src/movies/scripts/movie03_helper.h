/// The script of "Movie03", shadows and eclipses: it loads the movie's texts, names its voice, tints the star camera's
/// background and switches and fades the umbra, the penumbra, the Earth's and the Moon's shadows, the orbits and the
/// eclipse seasons' markers along the movie.
#pragma once

#include "movies/player/form_movie.h"

namespace Orvane::Skyloom::Movies {

class Movie03Helper final : public MovieScript {
public:
    static constexpr std::string_view TITLES = "Movie03Titles", SUBTITLES = "Movie03Subtitles";
    static constexpr std::string_view VOICE = "Voice/audio03";

    void SetUp(FormMovie& player) override;
};

} // namespace Orvane::Skyloom::Movies
