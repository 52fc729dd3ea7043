/// The scripts of the movies that play from a table of their stage's tracks: each start step loads the movie's texts
/// (if it has its own) and builds the tracks, through SetUpTableScript.
#pragma once

#include "movies/player/form_movie.h"
#include "movies/scripts/movie02_tracks.h"
#include "movies/scripts/movie03_tracks.h"
#include "movies/scripts/movie05_tracks.h"
#include "movies/scripts/movie06_tracks.h"
#include "movies/scripts/movie07_tracks.h"
#include "movies/scripts/stage_tracks.h"

namespace Orvane::Skyloom::Movies {

/// A script that is all in its table.
template <const TableScript& Script>
class TableMovieScript : public MovieScript {
public:
    void SetUp(FormMovie& player) override { SetUpTableScript(player, Script); }
};

inline constexpr TableScript MOVIE02_SCRIPT{
    .titles = "Movie02Titles", .subtitles = "Movie02Subtitles", .tracks = Movie02::STAGE_TRACKS};
inline constexpr TableScript MOVIE03_SCRIPT{
    .titles = "Movie03Titles", .subtitles = "Movie03Subtitles", .tracks = Movie03::STAGE_TRACKS};
inline constexpr TableScript MOVIE05_SCRIPT{.tracks = Movie05::STAGE_TRACKS};
inline constexpr TableScript MOVIE06_SCRIPT{.tracks = Movie06::STAGE_TRACKS};
inline constexpr TableScript MOVIE07_SCRIPT{.tracks = Movie07::STAGE_TRACKS};

/// The script of "Movie02", day and night and the seasons: it loads the movie's texts and switches the
/// clock, the meridian, the Earth's axis and equator, the Sun's rays and the seasons' names and markers on and off
/// along the movie, fading one clock face out and back.
class Movie02Helper final : public TableMovieScript<MOVIE02_SCRIPT> {};

/// The script of "Movie03", shadows and eclipses: it loads the movie's texts, tints the star camera's
/// background and switches and fades the umbra, the penumbra, the Earth's and the Moon's shadows, the orbits and the
/// eclipse seasons' markers along the movie.
class Movie03Helper final : public TableMovieScript<MOVIE03_SCRIPT> {
public:
    void SetUp(FormMovie& player) override {
        // Each frame applies the tint first and then the stage's tracks, in the order they are added.
        AddClearColorTint(player, Movie03::STARS_CAMERA, Movie03::BACKGROUND);
        TableMovieScript::SetUp(player);
    }
};

/// The script of "Movie05", the Earth and the Moon round their barycentre: it switches and fades
/// the Moon's orbit, the numbered arrows and their labels, the barycentre and the late pictures. It adds no texts: the
/// scene gives the player its title and subtitle files.
class Movie05AuxHelper final : public TableMovieScript<MOVIE05_SCRIPT> {};

/// The script of "Movie06", the globe's circles and the Sun's rays through the seasons: it fades
/// the axis, the orbit, the labels of the circles, tropics and equator, the seasons' names and each season's rays with
/// their lines and names. It adds no texts: the scene gives the player its title and subtitle files.
class Movie06AuxHelper final : public TableMovieScript<MOVIE06_SCRIPT> {};

/// The script of "Movie07", the ecliptic and the zodiac: it fades the orbit, the grid, the
/// ecliptic, the blue spheres, the zodiac band, the labels, the twelve zodiac pictures one after another and the
/// direction line. It adds no texts: the scene gives the player its title and subtitle files.
class Movie07AuxHelper final : public TableMovieScript<MOVIE07_SCRIPT> {};

} // namespace Orvane::Skyloom::Movies
