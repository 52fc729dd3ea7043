/*
 * Reads numbered cues with a small state machine that is fed one trimmed line at a time. A state
 * that finds the line belongs to the next one sets the new state and runs again on the same line.
 * The timing line is only remembered when met and is parsed once the cue's text has ended. The
 * first fault ends the reading, and the cues finished by then are returned.
 */
#include "movies/texts/movie_text_file.h"

#include <charconv>

namespace Orvane::Skyloom::Movies {
namespace {

// The carriage return is among them, so files with CRLF line ends read the same as those with
// plain line feeds.
constexpr std::string_view BLANKS = " \t\r\n\f\v";

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(BLANKS);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(BLANKS) - first + 1);
}

/// A whole number and nothing else, in plain digits; a sign is allowed as for any integer.
template <class T>
std::optional<T> WholeNumber(std::string_view text) {
    T value{};
    // A number too large for T sets the error, and trailing characters, as in "12a", leave the end
    // short of the text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// Empty pieces are dropped, so a run of separators counts as one: "a, b" split at " ," gives "a"
// and "b".
std::vector<std::string_view> Split(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto end = std::min(text.find_first_of(separators, start), text.size());
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// "00:00:05,000 --> 00:00:11,000" gives five pieces, with the arrow as the third; neither it nor
// anything after the fifth is checked.
std::optional<std::pair<float, float>> ReadTiming(std::string_view line) {
    const auto pieces = Split(line, " ,");
    if (pieces.size() < 5)
        return std::nullopt;
    const auto start = CueSeconds(pieces[0], pieces[1]);
    const auto end = CueSeconds(pieces[3], pieces[4]);
    if (!start || !end)
        return std::nullopt;
    return std::pair{*start, *end};
}

} // namespace

std::optional<float> CueSeconds(std::string_view clock, std::string_view milliseconds) {
    const auto parts = Split(clock, ":");
    const auto ms = WholeNumber<int>(milliseconds);
    if (parts.size() != 3 || !ms || *ms < 0)
        return std::nullopt;
    // Each part shifts the sum by a factor of 60: 00:01:05 with 500 runs 0, 1, 65 and returns
    // 65.5.
    float seconds = 0;
    for (const std::string_view part : parts) {
        const auto value = WholeNumber<int>(part);
        if (!value || *value < 0 || *value > 1'000'000)
            return std::nullopt;
        seconds = seconds * 60 + float(*value);
    }
    return seconds + float(*ms) / 1000;
}

std::vector<MovieCue> ReadMovieTexts(std::string_view text) {
    std::vector<MovieCue> cues;
    auto state = SrtParserState::Idle;
    std::string_view timing;
    std::string key;
    // A line feed after the whole text ends the last cue like a blank line.
    const std::string whole = std::string(text) + '\n';
    std::size_t next = 0;
    // Split at line feeds, keeping the empty piece after the last one.
    while (next <= whole.size()) {
        const auto end = std::min(whole.find('\n', next), whole.size());
        const std::string_view line = Trim(std::string_view(whole).substr(next, end - next));
        next = end + 1;
        bool again = true;
        while (again) {
            again = false;
            switch (state) {
            case SrtParserState::Idle:
                if (!line.empty()) {
                    state = SrtParserState::Number;
                    again = true;
                }
                break;
            case SrtParserState::Number:
                // The number only has to parse: its value is dropped, so gaps, repeats and
                // disorder do no harm.
                if (!WholeNumber<long long>(line))
                    return cues;
                state = SrtParserState::Timing;
                break;
            case SrtParserState::Timing:
                if (line.empty())
                    return cues;
                timing = line;
                key.clear();
                state = SrtParserState::Text;
                break;
            case SrtParserState::Text:
                if (line.empty()) {
                    state = SrtParserState::Add;
                    again = true;
                } else {
                    // Every line brings a space before it; the trim on adding the cue removes the
                    // first.
                    key.append(" ").append(line);
                }
                break;
            case SrtParserState::Add: {
                const auto span = ReadTiming(timing);
                if (!span)
                    return cues;
                cues.push_back({span->first, span->second, std::string(Trim(key))});
                state = SrtParserState::Idle;
                // The blank line that ended the cue goes on to Idle, which swallows it.
                again = true;
                break;
            }
            }
        }
    }
    return cues;
}

} // namespace Orvane::Skyloom::Movies
