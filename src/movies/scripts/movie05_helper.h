/// The script of "Movie05", the Earth and the Moon round their barycentre: it names the voice and switches and fades
/// the Moon's orbit, the numbered arrows and their labels, the barycentre and the late pictures. It adds no texts: the
/// scene gives the player its title and subtitle files.
#pragma once

#include "movies/player/form_movie.h"

namespace Orvane::Skyloom::Movies {

class Movie05AuxHelper final : public MovieScript {
public:
    static constexpr std::string_view VOICE = "Voice/audio05";

    void SetUp(FormMovie& player) override;
};

} // namespace Orvane::Skyloom::Movies
