/// The timed texts of a movie: packaged files of numbered cues, each a span of the movie clock and a key of the
/// translation table "movies", such as
///
///     1
///     00:00:05,000 --> 00:00:11,000
///     MOVIE01_LINE02
///
/// Cues are separated by blank lines; a cue's text lines are joined by single spaces.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Skyloom::Movies {

/// The reader's states, in the order that a cue passes through them.
enum class SrtParserState { Idle = 0, Number = 1, Timing = 2, Text = 3, Add = 4 };

struct MovieCue {
    /// Seconds of the movie clock.
    float start = 0, end = 0;
    /// A key of the table "movies", trimmed.
    std::string key;

    bool operator==(const MovieCue&) const = default;
};

/// The cues before the first line that breaks the format: a cue number that is not a whole number, a blank or
/// malformed timing line. What follows such a line is left out.
std::vector<MovieCue> ReadMovieTexts(std::string_view text);

/// "hh:mm:ss" and milliseconds in seconds; none when either does not parse.
std::optional<float> CueSeconds(std::string_view clock, std::string_view milliseconds);

} // namespace Orvane::Skyloom::Movies
