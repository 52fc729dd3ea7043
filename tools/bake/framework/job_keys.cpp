/*
 * Derives a job's cache key from everything that shapes its result: the code its generator is
 * built from, its name and variant, its inputs, and the keys of the jobs it needs. Since those
 * keys are mixed in, a change far upstream alters the keys of the jobs that depend on it. Code is
 * found by following includes from the generator's source, and files and folders are digested by
 * content. Digests are remembered for the life of the object, so a file edited after its first
 * reading goes unnoticed.
 */
#include "bake/framework/job_keys.h"

#include "engine/base/random.h"
#include "engine/base/strings.h"

#include <fmt/core.h>

#include <array>

namespace Bake {
namespace fs = std::filesystem;
namespace {

constexpr const char* INCLUDE_ROOTS[] = {"tools", "src"};

/// Headers whose definitions the build generates, and the folders, relative to the repository, that it makes them
/// from: the key takes those folders, since no source beside the header holds the code.
constexpr std::pair<const char*, std::array<const char*, 2>> GENERATED[] = {
    {"src/astronomy/theories/series_tables.h", {"tools/astronomy_tables", "assets/source/astronomy"}},
};

// The digest is scrambled before the value goes in and again afterwards, so the order of mixing
// counts: swapping two values gives another digest.
std::uint64_t Combine(std::uint64_t digest, std::uint64_t value) {
    return Engine::Random(Engine::Random(digest).NextBits() ^ value).NextBits();
}

std::uint64_t Combine(std::uint64_t digest, std::string_view text) {
    return Combine(digest, std::hash<std::string_view>{}(text));
}

} // namespace

const std::string& JobKeys::Of(const Job& job) {
    std::uint64_t digest = Combine(Combine(OfCode(job.generator), job.name), job.variant);
    // Only the last part of the path is mixed in, so the location of the checkout has no effect,
    // but renaming an input does.
    for (const Path& input : job.inputs)
        digest = Combine(Combine(digest, input.filename().string()), OfInput(input));
    // `at` throws for a need that has no key yet, which enforces the order of calls.
    for (const std::string& need : job.needs)
        digest = Combine(digest, _keys.at(need));
    return _keys[job.name] = fmt::format("{:016x}", digest);
}

std::uint64_t JobKeys::OfInput(const Path& input) {
    if (const auto known = _inputs.find(input); known != _inputs.end())
        return known->second;
    // A missing input is no error: it keeps the digest 0, while an empty file is still mixed in
    // once.
    std::uint64_t digest = 0;
    if (fs::is_directory(input)) {
        // Names relative to the folder count as well as contents, so renaming a file inside it
        // changes the digest.
        for (const Path& file : FilesUnder(input))
            digest = Combine(Combine(digest, file.string()), OfInput(input / file));
    } else if (fs::exists(input)) {
        digest = Combine(digest, ReadText(input));
    }
    return _inputs[input] = digest;
}

std::uint64_t JobKeys::OfCode(const Path& generator) {
    if (const auto known = _code.find(generator); known != _code.end())
        return known->second;
    // The set is sorted, so the digest does not depend on the order in which the includes were
    // met.
    std::set<Path> files;
    CollectCode(_settings.source / generator, files);
    std::uint64_t digest = 0;
    for (const Path& file : files) {
        digest = Combine(digest, OfInput(file));
        // Otherwise old code would fill the cache under the new code's key.
        if (fs::last_write_time(file) > fs::last_write_time(_settings.stamp))
            throw std::runtime_error(file.string() + " has changed since the bake was built; build it again");
    }
    return _code[generator] = digest;
}

void JobKeys::CollectCode(const Path& file, std::set<Path>& files) {
    // A file already in the set ends the recursion. Without this, a header and the source that
    // includes it would call each other for ever.
    if (!files.insert(file).second)
        return;
    for (const auto& [header, makers] : GENERATED) {
        if (file != _settings.source / header)
            continue;
        for (const char* maker : makers) {
            const Path folder = _settings.source / maker;
            if (fs::is_directory(folder))
                for (const Path& part : FilesUnder(folder))
                    CollectCode(folder / part, files);
        }
    }
    // The scan is textual: it takes quoted includes at the start of a line, even inside an
    // inactive #if, and passes over those in angle brackets.
    const std::string text = ReadText(file);
    for (const std::string_view line : Engine::Strings::Lines(text)) {
        if (!line.starts_with("#include \""))
            continue;
        // For "bake/imaging/dds.h" this tries tools/bake/imaging/dds.h and dds.cpp, then the same
        // two under src, and follows those that exist. The .cpp matters because the header alone
        // does not show a change in behaviour.
        for (const char* root : INCLUDE_ROOTS) {
            const Path header = _settings.source / root / Engine::Strings::Split(line, '"')[1];
            for (const Path& part : {header, Path(header).replace_extension(".cpp")}) {
                if (fs::exists(part))
                    CollectCode(part, files);
            }
        }
    }
}

} // namespace Bake
