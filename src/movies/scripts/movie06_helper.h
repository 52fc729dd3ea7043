/// The script of "Movie06", the globe's circles and the Sun's rays through the seasons: it names the voice and fades
/// the axis, the orbit, the labels of the circles, tropics and equator, the seasons' names and each season's rays with
/// their lines and names. It adds no texts: the scene gives the player its title and subtitle files.
#pragma once

#include "movies/player/form_movie.h"

namespace Orvane::Skyloom::Movies {

class Movie06AuxHelper final : public MovieScript {
public:
    static constexpr std::string_view VOICE = "Voice/audio06";

    void SetUp(FormMovie& player) override;
};

} // namespace Orvane::Skyloom::Movies
