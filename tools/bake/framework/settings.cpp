/*
 * Builds the settings from a text file of paths and from environment variables, which supply the
 * cache folder, strictness and thread count.
 */
#include "bake/framework/settings.h"

#include "bake/framework/io.h"
#include "engine/base/strings.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <thread>

namespace Bake {
namespace {

// A std::string must not be made from the null that getenv returns for an unset variable.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

Path UserCache() {
    const Path folder = Variable("XDG_CACHE_HOME");
    return folder.is_absolute() ? folder : Path(Variable("HOME")) / ".cache";
}

} // namespace

Settings Settings::Read(const Path& file) {
    // These views point into `text`, so both must live until the paths are built.
    std::map<std::string_view, std::string_view> values;
    const std::string text = ReadText(file);
    for (const std::string_view line : Engine::Strings::Lines(text)) {
        // Only the first '=' splits, so values may contain more.
        const std::size_t equals = line.find('=');
        values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    // hardware_concurrency may answer 0, which the max below raises to 1.
    const auto threads = Engine::Strings::Parse<int>(Variable("SKYLOOM_BAKE_THREADS"));
    return {.source = values["source"],
            .output = values["output"],
            .records = values["records"],
            .stamp = values["stamp"],
            .extraMaps = values["extraMaps"],
            .cache = UserCache() / "skyloom-bake",
            .strict = Variable("CI") == "true",
            .threads = std::max(1, threads.value_or(int(std::thread::hardware_concurrency())))};
}

} // namespace Bake
