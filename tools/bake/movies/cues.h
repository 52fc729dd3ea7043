/// Reads what a movie's narration is made from: the movie's manifest, its timed cues and the table of their words.
/// Unlike the app, which stops quietly at a malformed cue, these throw a `SourceError` that points at the line.
#pragma once

#include "bake/framework/io.h"

#include <map>
#include <vector>

namespace Bake {

/// One timed text of a titles or subtitles file. Times are seconds of the movie.
struct Cue {
    int number = 0;
    double start = 0;
    double end = 0;
    /// A key of the table "movies".
    std::string key;
};

/// The length of a movie's clip, from its `movie.json`: `{ "frames": 2500, "frameRate": 24 }`, and optionally
/// `"topics": [9, 23]`, the numbers of the cues that change the topic where no heading comes up with them.
struct Manifest {
    int frames = 0;
    int frameRate = 0;
    std::vector<int> topics;

    /// How many samples at `rate` per second last exactly as long as the clip; throws if no whole number does.
    std::int64_t Samples(int rate) const;
};

Manifest ReadManifest(const Path& file);

/// A file of cues separated by blank lines: a number, "hh:mm:ss,mmm --> hh:mm:ss,mmm", and the key's lines, which are
/// joined with single spaces. Carriage returns before line feeds are ignored.
std::vector<Cue> ReadCues(const Path& file);

/// A table of `"key" = "text";` lines, with `//` comments and blank lines between them; `\"` and `\\` stand for a quote
/// and a backslash.
std::map<std::string, std::string> ReadStrings(const Path& file);

} // namespace Bake
