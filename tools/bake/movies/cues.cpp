#include "bake/movies/cues.h"

#include "engine/base/strings.h"

#include <charconv>
#include <nlohmann/json.hpp>

namespace Bake {
namespace {

using Engine::Strings::Trim;

std::optional<int> WholeNumber(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole text: "12a" stops early and is refused, and so is a leading
    // space, hence the trimming by callers.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

/// "hh:mm:ss,mmm" in seconds.
std::optional<double> ClockTime(std::string_view text) {
    // The fixed length and separators make the substr positions below valid.
    if (text.size() != 12 || text[2] != ':' || text[5] != ':' || text[8] != ',')
        return std::nullopt;
    const auto hours = WholeNumber(text.substr(0, 2)), minutes = WholeNumber(text.substr(3, 2)),
               seconds = WholeNumber(text.substr(6, 2)), milliseconds = WholeNumber(text.substr(9, 3));
    if (!hours || !minutes || !seconds || !milliseconds || *minutes > 59 || *seconds > 59)
        return std::nullopt;
    // "01:02:03,500" gives 3600 + 120 + 3 + 0.5 = 3723.5.
    return *hours * 3600.0 + *minutes * 60.0 + *seconds + *milliseconds / 1000.0;
}

} // namespace

std::int64_t Manifest::Samples(int rate) const {
    // Widened before multiplying: 50000 frames at 48000 Hz already exceed 32 bits. 2500 frames at
    // 24 a second give 5000000 samples there, while a single frame at 44100 Hz would need 1837.5
    // and throws.
    const std::int64_t product = std::int64_t(frames) * rate;
    if (frameRate <= 0 || product % frameRate != 0)
        throw std::runtime_error(std::to_string(frames) + " frames at " + std::to_string(frameRate) +
                                 " a second are no whole number of samples at " + std::to_string(rate) + " Hz");
    return product / frameRate;
}

Manifest ReadManifest(const Path& file) {
    // Without exceptions, broken JSON becomes a value that is no object, so the first call of
    // `positive` reports it; the search for "topics" further down relies on that.
    const nlohmann::json json = nlohmann::json::parse(ReadText(file), nullptr, false);
    const auto positive = [&](const char* name) {
        const auto found = json.is_object() ? json.find(name) : json.end();
        if (found == json.end() || !found->is_number_integer() || found->get<int>() <= 0)
            throw SourceError(file, 1, std::string("needs a positive whole \"") + name + "\"");
        return found->get<int>();
    };
    Manifest manifest{.frames = positive("frames"), .frameRate = positive("frameRate")};
    if (const auto topics = json.find("topics"); topics != json.end()) {
        if (!topics->is_array())
            throw SourceError(file, 1, "\"topics\" must list cue numbers");
        for (const nlohmann::json& number : *topics) {
            if (!number.is_number_integer() || number.get<int>() <= 0)
                throw SourceError(file, 1, "\"topics\" must list cue numbers");
            manifest.topics.push_back(number.get<int>());
        }
    }
    return manifest;
}

std::vector<Cue> ReadCues(const Path& file) {
    const std::string text = ReadText(file);
    const std::vector<std::string_view> lines = Engine::Strings::Lines(text);
    std::vector<Cue> cues;
    for (std::size_t at = 0; at < lines.size();) {
        if (Trim(lines[at]).empty()) {
            ++at;
            continue;
        }
        Cue cue;
        // Kept before `at` moves on, so that the error names the number's own line.
        const std::size_t numberLine = at + 1;
        const auto number = WholeNumber(Trim(lines[at++]));
        if (!number)
            throw SourceError(file, numberLine, "a cue must begin with its number");
        cue.number = *number;
        // "00:00:05,300 --> 00:00:10,800"
        const std::string_view timing = at < lines.size() ? Trim(lines[at]) : std::string_view();
        const auto arrow = timing.find(" --> ");
        const auto start = ClockTime(timing.substr(0, arrow));
        // Without an arrow the end stays empty and npos + 5 is never used; 5 is the length of "
        // --> ".
        const auto end = arrow == std::string_view::npos ? std::nullopt : ClockTime(Trim(timing.substr(arrow + 5)));
        if (!start || !end || *end < *start)
            throw SourceError(file, at + 1, "the timing must read hh:mm:ss,mmm --> hh:mm:ss,mmm, the end not first");
        cue.start = *start;
        cue.end = *end;
        // Only a blank line or the end of the file closes a cue, so a number directly below the
        // text would join the key.
        for (++at; at < lines.size() && !Trim(lines[at]).empty(); ++at)
            cue.key += (cue.key.empty() ? "" : " ") + std::string(Trim(lines[at]));
        if (cue.key.empty())
            throw SourceError(file, at + 1, "the cue has no text");
        cues.push_back(std::move(cue));
    }
    return cues;
}

std::map<std::string, std::string> ReadStrings(const Path& file) {
    const std::string text = ReadText(file);
    std::map<std::string, std::string> table;
    std::size_t lineNumber = 0;
    for (const std::string_view raw : Engine::Strings::Lines(text)) {
        ++lineNumber;
        const std::string_view line = Trim(raw);
        if (line.empty() || line.starts_with("//"))
            continue;
        // Two quoted strings with " = " between them and ";" after.
        std::vector<std::string> parts;
        std::size_t at = 0;
        for (int part = 0; part < 2; ++part) {
            if (at >= line.size() || line[at] != '"')
                throw SourceError(file, lineNumber, "expected \"key\" = \"text\";");
            std::string value;
            for (++at; at < line.size() && line[at] != '"'; ++at) {
                // A backslash is dropped and the next character taken as it is, so an escaped
                // quote does not close the string, and \n yields a plain n.
                if (line[at] == '\\' && at + 1 < line.size())
                    ++at;
                value += line[at];
            }
            if (at >= line.size())
                throw SourceError(file, lineNumber, "a quotation is not closed");
            parts.push_back(std::move(value));
            ++at;
            const std::string_view separator = part == 0 ? " = " : ";";
            if (line.substr(at, separator.size()) != separator)
                throw SourceError(file, lineNumber, "expected \"key\" = \"text\";");
            // For "a" = "b"; `at` goes from 0 to 6, then to 10, the line's length.
            at += separator.size();
        }
        // Anything after the semicolon, even a comment, is refused; emplace keeps the first entry
        // and reports a repeated key.
        if (at != line.size() || !table.emplace(parts[0], parts[1]).second)
            throw SourceError(file, lineNumber, "a key may be given only once, one to a line");
    }
    return table;
}

} // namespace Bake
