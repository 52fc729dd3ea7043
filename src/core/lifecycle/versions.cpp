/*
 * Reads the packaged version file and compares its version with the one stored by the previous
 * run. Both live in services made by MakeVersionsParts and are filled on first use, so nothing is
 * read before someone asks. Asking for the previous version also reads the packaged one, which
 * takes its place in the preferences.
 */
#include "core/lifecycle/versions.h"

#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/resources/resources.h"
#include "engine/runtime/application.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Orvane {
namespace {

constexpr const char* UNKNOWN = "Unknown";
constexpr std::string_view VERSION_KEY = "Version";

// A missing member and one that is not a string both give "Unknown".
std::string TextMember(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : UNKNOWN;
}

struct PackagedVersion {
    void Read() {
        const auto text = Utils::LoadTextFromStreamingAssets(Versions::FilePath());
        if (!text)
            return;
        // With exceptions turned off, malformed text gives a discarded value, which is not an
        // object and so fails the next test.
        const auto document = nlohmann::json::parse(*text, nullptr, false);
        if (!document.is_object()) {
            Engine::Log::Error("{} is not a JSON object", Versions::FilePath().string());
            return;
        }
        // A version that does not parse becomes 0.0.0, and the file still counts as read.
        version = AppVersion::Parse(TextMember(document, "version")).value_or(AppVersion());
        gitHash = TextMember(document, "gitHash");
        bundleId = TextMember(document, "bundleId");
        isInited = true;
    }

    AppVersion version;
    std::string gitHash = UNKNOWN;
    std::string bundleId = UNKNOWN;
    bool isInited = false;
};

/// Read when first asked for, from the package that the host has then.
struct Packaging {
    std::optional<PackagedVersion> version;
};

PackagedVersion& Packaged() {
    std::optional<PackagedVersion>& packaged = Engine::Application::Service<Packaging>().version;
    // The optional is filled before reading, so a file that could not be read is not tried again
    // on each call.
    if (!packaged)
        packaged.emplace().Read();
    return *packaged;
}

/// Read from the preferences, and replaced there by this run's, when first asked for.
struct PreviousRun {
    const AppVersion& Version() {
        if (!version) {
            Engine::Preferences& preferences = Engine::Preferences::Main();
            // "0.0" has two numbers and so differs even from the default 0.0.0: a first launch
            // counts as a new version.
            version = AppVersion::Parse(preferences.GetString(VERSION_KEY)).value_or(*AppVersion::Parse("0.0"));
            // Stored only after the old value is held in the member, which keeps answering for the
            // rest of the run.
            preferences.SetString(VERSION_KEY, Versions::Version().ToString());
        }
        return *version;
    }

    std::optional<AppVersion> version;
};

} // namespace

std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
    AppVersion version;
    // The default holds three zeros, which would otherwise precede the parsed numbers.
    version._numbers.clear();
    // A field that is no number becomes -1, so one test for the minimum rejects it along with
    // negative ones: "1.x" gives 1 and -1, and no version.
    for (const std::string_view field : Engine::Strings::Split(text, '.'))
        version._numbers.push_back(Engine::Strings::Parse<int>(field).value_or(-1));
    const bool valid =
        version._numbers.size() >= 2 && version._numbers.size() <= 4 && std::ranges::min(version._numbers) >= 0;
    return valid ? std::optional(version) : std::nullopt;
}

std::string AppVersion::ToString() const {
    return fmt::format("{}", fmt::join(_numbers, "."));
}

std::string AppIdentifier::ApplicationIdentifier() {
    // The build defines the macro.
    constexpr std::string_view APP_ID = ORVANE_APP_IDENTIFIER;
    return std::string(APP_ID.empty() ? "defaultAppID" : APP_ID) + "-google";
}

bool Versions::Init() {
    Packaged() = {};
    return IsInited();
}

bool Versions::IsInited() {
    return Packaged().isInited;
}

std::filesystem::path Versions::FilePath() {
    return Engine::StreamingAssets::Folder() / "versions.json";
}

const AppVersion& Versions::Version() {
    return Packaged().version;
}

const std::string& Versions::GitHash() {
    return Packaged().gitHash;
}

const std::string& Versions::BundleId() {
    return Packaged().bundleId;
}

bool Versions::IsNewVersionLaunch() {
    // Any difference counts, an older version included.
    return PreviousVersion() != Version();
}

const AppVersion& Versions::PreviousVersion() {
    return Engine::Application::Service<PreviousRun>().Version();
}

void MakeVersionsParts() {
    Engine::Application::Make<Packaging>();
    Engine::Application::Make<PreviousRun>();
}

} // namespace Orvane
