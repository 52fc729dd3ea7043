/// The catalogue of content packs that the app carries.
#include "bake/framework/job.h"
#include "engine/base/strings.h"

#include <nlohmann/json.hpp>

namespace Bake {
namespace {

constexpr std::array SURFACE_PACKS = {"Earth", "Moon", "Mars", "Venus"};

std::string BodyJob(const std::string& body) {
    return "bodies/" + body;
}

void WriteCatalogue(const Output& output) {
    nlohmann::ordered_json packs;
    for (const std::string body : SURFACE_PACKS) {
        nlohmann::ordered_json pack{
            {"id", "HD" + Engine::Strings::ToLowerAscii(body)}, {"title", body}, {"canOpen", true}};
        const Path folder = output.Needed(BodyJob(body)) / "streaming/Packs";
        for (const Path& file : FilesUnder(folder))
            pack["files"].push_back({{"name", file.native()}, {"size", file_size(folder / file)}});
        packs.push_back(pack);
    }
    output.Write("streaming/Store/packs.json", nlohmann::ordered_json{{"packs", packs}}.dump(2));
}

} // namespace

void AddPackCatalogueJobs(JobList& jobs) {
    Job job{.name = "server/pack-catalogue", .run = WriteCatalogue};
    for (const char* body : SURFACE_PACKS)
        job.needs.push_back(BodyJob(body));
    jobs.Add(std::move(job));
}

} // namespace Bake
