/// The script of "Movie02", day and night and the seasons: it loads the movie's texts, names its voice and switches the
/// clock, the meridian, the Earth's axis and equator, the Sun's rays and the seasons' names and markers on and off
/// along the movie, fading one clock face out and back.
#pragma once

#include "movies/player/form_movie.h"

namespace Orvane::Skyloom::Movies {

class Movie02Helper final : public MovieScript {
public:
    static constexpr std::string_view TITLES = "Movie02Titles", SUBTITLES = "Movie02Subtitles";
    static constexpr std::string_view VOICE = "Voice/audio02";

    void SetUp(FormMovie& player) override;
};

} // namespace Orvane::Skyloom::Movies
