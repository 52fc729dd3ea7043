/// The script of "Movie07", the ecliptic and the zodiac: it names the voice and fades the orbit, the grid, the
/// ecliptic, the blue spheres, the zodiac band, the labels, the twelve zodiac pictures one after another and the
/// direction line. It adds no texts: the scene gives the player its title and subtitle files.
#pragma once

#include "movies/player/form_movie.h"

namespace Orvane::Skyloom::Movies {

class Movie07AuxHelper final : public MovieScript {
public:
    static constexpr std::string_view VOICE = "Voice/audio07";

    void SetUp(FormMovie& player) override;
};

} // namespace Orvane::Skyloom::Movies
