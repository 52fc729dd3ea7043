/// The tables of every movie script, for the checks that hold each stage to its script.
#pragma once

#include "movies/scripts/movie02_tracks.h"
#include "movies/scripts/movie03_tracks.h"
#include "movies/scripts/movie04_tracks.h"
#include "movies/scripts/movie05_tracks.h"
#include "movies/scripts/movie06_tracks.h"
#include "movies/scripts/movie07_tracks.h"
#include "movies/scripts/movie08_tracks.h"

namespace Orvane::Skyloom::Movies {

/// Movie 1's clip does everything: its script addresses nothing and builds no tracks.
inline constexpr ScriptTracks MOVIE01_TRACKS{"Movie01", {}, 0};

inline constexpr const ScriptTracks* ALL_SCRIPTS[] = {
    &MOVIE01_TRACKS,  &Movie02::TRACKS, &Movie03::TRACKS, &Movie04::TRACKS,
    &Movie05::TRACKS, &Movie06::TRACKS, &Movie07::TRACKS, &Movie08::TRACKS,
};

/// Null for a movie without a script table.
constexpr const ScriptTracks* ScriptTracksOf(std::string_view movie) {
    for (const ScriptTracks* tracks : ALL_SCRIPTS)
        if (tracks->movie == movie)
            return tracks;
    return nullptr;
}

} // namespace Orvane::Skyloom::Movies
