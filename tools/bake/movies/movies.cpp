/// The stages of the guided movies: each folder of assets/source/movies with a stage.json, read with the app's own
/// reader, held to its script's table, and written whole for the app as "Movies/<folder>".
#include "bake/framework/job.h"
#include "bake/movies/day_and_year.h"
#include "bake/movies/earth_moon.h"
#include "bake/movies/eclipses.h"
#include "bake/movies/mission.h"
#include "bake/movies/moon_phases.h"
#include "bake/movies/seasons.h"
#include "bake/movies/zodiac_year.h"
#include "engine/resources/bounded_json.h"
#include "movies/scripts/all_scripts.h"
#include "movies/stage/stage_check.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>

namespace Bake {
namespace {

using Json = nlohmann::ordered_json;

Json ReadJson(const Path& file) {
    Json document = Engine::ParseBoundedJson(ReadText(file));
    if (!document.is_object())
        throw SourceError(file, 1, "is not a JSON object");
    return document;
}

void BakeStage(const Output& output, const std::string& movie, const Path& manifestFile, const Path& stageFile,
               const Path& zodiacFile) {
    // The length and frame rate are the movie's own, shared with its narration: the stage may not restate them.
    const Json manifest = ReadJson(manifestFile);
    Json stage = ReadJson(stageFile);
    for (const char* key : {"frames", "frameRate"}) {
        if (!manifest.contains(key))
            throw SourceError(manifestFile, 1, fmt::format("has no \"{}\"", key));
        if (stage.contains(key))
            throw SourceError(stageFile, 1, fmt::format("\"{}\" belongs in movie.json", key));
        stage[key] = manifest[key];
    }
    // Motion that follows geometry is computed here, not authored, so that what is seen agrees with what is said.
    if (movie == "Movie02")
        DayAndYear::Generate(stage, manifest["frames"].get<int>(), manifest["frameRate"].get<float>());
    if (movie == "Movie03")
        Eclipses::Generate(stage, manifest["frames"].get<int>(), manifest["frameRate"].get<float>());
    if (movie == "Movie04")
        MoonPhases::Generate(stage, manifest["frames"].get<int>(), manifest["frameRate"].get<float>());
    if (movie == "Movie05")
        EarthMoon::Generate(stage);
    if (movie == "Movie06")
        Seasons::Generate(stage);
    // The mission movie's bodies and path follow the sky: they are computed here, never written by hand.
    if (movie == "Movie08")
        AddMissionMotion(stage);
    // The Earth's year, and the sky's props before their own stars.
    if (movie == "Movie07")
        ZodiacYear::Generate(stage, manifest["frames"].get<int>(), manifest["frameRate"].get<float>(),
                             PlaceZodiacFigures(zodiacFile, ZODIAC_STARS));
    const std::string text = stage.dump();
    const auto reading = Orvane::Skyloom::Movies::ReadStage(text, stageFile.string());
    std::vector<std::string> problems = reading.warnings;
    if (reading.stage) {
        if (const auto* script = Orvane::Skyloom::Movies::ScriptTracksOf(movie)) {
            const auto unresolved = Orvane::Skyloom::Movies::CheckScript(*reading.stage, *script);
            problems.insert(problems.end(), unresolved.begin(), unresolved.end());
        }
    }
    if (!problems.empty())
        throw std::runtime_error(fmt::format("{}", fmt::join(problems, "\n")));
    output.Write("resources/Movies/" + movie + ".json", text);
}

} // namespace

void AddMovieJobs(JobList& jobs) {
    const Path folder = jobs.Source("movies");
    if (!std::filesystem::is_directory(folder))
        return;
    std::vector<Path> movies;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (std::filesystem::exists(entry.path() / "stage.json"))
            movies.push_back(entry.path());
    std::ranges::sort(movies);
    for (const Path& movie : movies) {
        const std::string name = movie.filename().string();
        const Path manifest = movie / "movie.json", stage = movie / "stage.json", zodiac = folder / "zodiac.txt";
        std::vector<Path> inputs{manifest, stage};
        if (name == "Movie07") {
            if (!jobs.HasPackage("swe-basic-data", ZODIAC_STARS))
                continue;
            inputs.insert(inputs.end(), {zodiac, ZODIAC_STARS});
        }
        jobs.Add({.name = "movies/" + name + "/stage", .inputs = inputs, .run = [=](const Output& output) {
                      BakeStage(output, name, manifest, stage, zodiac);
                  }});
    }
}

} // namespace Bake
