// Copies the faces that the font catalogue names from their Debian packages.
#include "bake/framework/job.h"

#include <nlohmann/json.hpp>

namespace Bake {

void AddFontJobs(JobList& jobs) {
    const auto catalogue =
        nlohmann::json::parse(ReadText(jobs.GetSettings().source / "assets/resources/Fonts/fonts.json"));
    auto names = catalogue.at("fallbacks").get<std::set<std::string>>();
    for (const auto& family : catalogue.at("families"))
        names.merge(family.get<std::set<std::string>>());

    std::vector<Path> files;
    for (const std::string& name : names) {
        const bool inter = name.starts_with("Inter");
        const Path file = inter ? "/usr/share/fonts/opentype/inter/" + name + ".otf"
                                : "/usr/share/fonts/truetype/noto/" + name + ".ttf";
        if (jobs.HasPackage(inter ? "fonts-inter" : "fonts-noto-core", file))
            files.push_back(file);
    }
    jobs.Add({.name = "interface/fonts", .inputs = files, .run = [files](const Output& output) {
                  for (const Path& file : files)
                      output.Write("resources/Fonts/" + file.filename().string(), ReadBytes(file));
              }});
}

} // namespace Bake
