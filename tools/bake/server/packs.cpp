/// The catalogue of content packs that the app carries, and their files where the pack server keeps them.
#include "bake/framework/job.h"
#include "engine/base/strings.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Bake {
namespace {

constexpr std::array SURFACE_PACKS = {"Earth", "Moon", "Mars", "Venus"};
/// Each is one bundle, named after its pack.
constexpr std::array SCENE_PACKS = {"Scene00", "Scene01", "Scene02", "Scene03", "Scene04", "Scene05"};

// Shared by the list of needs and the lookup in WritePacks, so that both use the same job name.
std::string BodyJob(const std::string& body) {
    return "bodies/" + body;
}

void WritePacks(const Output& output, const Path& storeSettings) {
    // Maps a pack's id to its version. The `at` calls throw if a pack has none, so a new pack
    // needs an entry in the store settings first.
    const auto versions = nlohmann::json::parse(ReadText(storeSettings)).at("versions");
    nlohmann::ordered_json packs;
    for (const std::string body : SURFACE_PACKS) {
        // "Earth" becomes "HDearth", which is also the key looked up in `versions`.
        const std::string id = "HD" + Engine::Strings::ToLowerAscii(body);
        nlohmann::ordered_json pack{{"id", id}, {"title", body}, {"canOpen", true}};
        const Path folder = output.Needed(BodyJob(body)) / "streaming/Packs";
        for (const Path& file : FilesUnder(folder)) {
            // The size is read from the same file that is copied below, so the catalogue agrees
            // with what the server holds.
            pack["files"].push_back({{"name", file.native()}, {"size", file_size(folder / file)}});
            output.Write(fmt::format("server/packs/{}/Android/{}/{}", id, versions.at(id).get<int>(), file.native()),
                         ReadBytes(folder / file));
        }
        packs.push_back(pack);
    }
    // The id serves as title, job name and file name here: Scene00 comes from "craft/Scene00" and
    // is the single file "Scene00.engine3d".
    for (const std::string id : SCENE_PACKS) {
        const std::string name = id + ".engine3d";
        const Path file = output.Needed("craft/" + id) / "streaming/Packs" / name;
        packs.push_back(
            {{"id", id}, {"title", id}, {"canOpen", true}, {"files", {{{"name", name}, {"size", file_size(file)}}}}});
        output.Write(fmt::format("server/packs/{}/Android/{}/{}", id, versions.at(id).get<int>(), name),
                     ReadBytes(file));
    }
    // Goes under "streaming", not "server", as this is the app's copy.
    output.Write("streaming/Store/packs.json", nlohmann::ordered_json{{"packs", packs}}.dump(2));
}

} // namespace

void AddPackJobs(JobList& jobs) {
    const Path storeSettings = jobs.GetSettings().source / "assets/streaming/Store/TuneStore_android.json";
    Job job{.name = "server/packs", .inputs = {storeSettings}, .run = [=](const Output& output) {
                WritePacks(output, storeSettings);
            }};
    // WritePacks calls Needed for each of these jobs. Both walk the same arrays, so a pack added
    // there is needed here too.
    for (const char* body : SURFACE_PACKS)
        job.needs.push_back(BodyJob(body));
    for (const char* scene : SCENE_PACKS)
        job.needs.push_back(std::string("craft/") + scene);
    jobs.Add(std::move(job));
}

} // namespace Bake
