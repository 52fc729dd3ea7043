/// The small language in which surfaces, spacecraft and interiors are described under assets/source:
///
///     # A comment.
///     [Name]
///     verb key=value key=1,2,3 color=#ffcc00
#pragma once

#include "bake/framework/io.h"
#include "bake/imaging/raster.h"

#include <initializer_list>
#include <map>
#include <set>
#include <string_view>

namespace Bake {

/// One line of a recipe. A value that is malformed, or missing without a fallback, throws a SourceError.
class Step {
public:
    Step(Path file, std::size_t line, std::string_view text);

    const std::string& Verb() const { return _verb; }
    bool Has(const std::string& key) const { return _values.contains(key); }

    const std::string& Text(const std::string& key) const;
    float Number(const std::string& key, std::optional<float> fallback = {}) const;
    int Count(const std::string& key, std::optional<int> fallback = {}) const;
    std::vector<float> Numbers(const std::string& key) const;
    /// One number stands for both, or all three.
    Vector2 Pair(const std::string& key, std::optional<Vector2> fallback = {}) const;
    Vector3 Triple(const std::string& key, std::optional<Vector3> fallback = {}) const;
    Rgb Color(const std::string& key, std::optional<Rgb> fallback = {}) const;

    /// The same for the same text, wherever the line stands, so that editing one step leaves the others' dice alone.
    /// Keys in `ignoring`, which change how a result is drawn but not what it is, are left out.
    std::uint64_t Seed(std::initializer_list<std::string_view> ignoring = {}) const;

    [[noreturn]] void Fail(std::string_view problem) const;
    /// Fails if the line has a key that nobody asked for, which is how misspellings are found.
    void CheckAllRead() const;

private:
    std::vector<float> Several(const std::string& key, std::size_t count) const;

    Path _file;
    std::size_t _line;
    std::string _verb;
    std::map<std::string, std::string> _values;
    mutable std::set<std::string> _read;
};

struct Recipe {
    std::string name;
    /// The steps as written, for a job's `variant`.
    std::string text;
    /// At least one.
    std::vector<Step> steps;

    /// The first step with that verb, or null.
    const Step* Find(std::string_view verb) const;
};

/// Reads a file, or every file of a folder.
std::vector<Recipe> ReadRecipes(const Path& path);

} // namespace Bake
