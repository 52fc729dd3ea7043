/*
 * Answers option lookups from one JSON document, read from the cache and replaced when a download
 * brings a new one. The first GetValue runs Init, which loads the cached document before it makes
 * the request, so lookups can be served while the download is under way. GetOption settles which
 * variant applies and stores its index in the preferences, and Convert turns that variant's value
 * into the type asked for.
 */
#include "online/remote_config.h"

#include "core/lifecycle/dispatcher.h"
#include "core/lifecycle/versions.h"
#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "online/network/download_file.h"
#include "online/network/paths.h"
#include "platform/analytics/analytics.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numeric>

namespace Orvane::Service {
namespace {

using namespace JsonDocument;
using Network::DownloadFile::DownloadStatus;

// Variants below this weight are never matched in Draw's loop, which lets a weight of 0 switch one
// off.
constexpr double SMALLEST_WEIGHT = 1e-5;
/// A configuration of a few options takes a kilobyte or two; a longer answer is no configuration.
constexpr std::size_t MAX_CONFIG_BYTES = std::size_t{1} << 20;
// This marks a preference that is not set yet; it cannot be mistaken for an index, as those start
// at 0.
constexpr int NOT_DRAWN = -1;

std::filesystem::path CachePath() {
    return Engine::Host::Current().folders.data / "remote_config.json";
}

void PrintError(std::string_view name, std::string_view message) {
    Engine::Log::Error("RemoteConfig.{}: {}", name, message);
}

std::string ToText(const Json& value) {
    return value.is_string() ? value.get<std::string>() : value.dump();
}

// The fallback is an equal share, 0.25 for each of four variants. Given weights need not add up to
// 1, since Draw scales by their sum.
double WeightOf(const Json& variant, double fallback) {
    if (!variant.contains("variant_weight"))
        return fallback;
    const Json& given = variant["variant_weight"];
    const auto weight = ToNumber(given);
    if (!weight)
        Engine::Log::Error("Error converting weight {}. Using the default value.", ToText(given));
    return weight.value_or(fallback);
}

// Walks the running sum until it reaches the drawn number. With weights 1 and 3 and a random 0.5,
// the number is 2: the first sum, 1, is too small, the second, 4, is enough, and the index is 1.
int Draw(const std::vector<const Json*>& variants) {
    std::vector<double> weights;
    weights.reserve(variants.size());
    for (const Json* variant : variants)
        weights.push_back(WeightOf(*variant, 1.0 / double(variants.size())));
    const double drawn = Engine::Random::Shared().NextDouble() * std::reduce(weights.begin(), weights.end());
    double sum = 0;
    for (int index = 0; index < std::ssize(weights); ++index) {
        // Without this test a drawn number of 0 would pick a leading variant of weight 0, as 0 <=
        // 0 holds.
        if (weights[index] < SMALLEST_WEIGHT)
            continue;
        sum += weights[index];
        if (drawn <= sum)
            return index;
    }
    // This is reached when no weight is large enough, or when rounding leaves the running sum just
    // short of the drawn number.
    return 0;
}

template <class T>
std::optional<T> Convert(const Json& value) {
    if constexpr (std::is_same_v<T, int>) {
        // A value that is no number becomes infinite here and so fails the range test below. 2.6
        // gives 3, and a number beyond the range of int gives none instead of an undefined
        // conversion.
        const double whole = std::nearbyint(ToNumber(value).value_or(HUGE_VAL));
        return std::abs(whole) <= std::numeric_limits<int>::max() ? std::optional(int(whole)) : std::nullopt;
    } else if constexpr (std::is_same_v<T, double>) {
        return ToNumber(value);
    } else if constexpr (std::is_same_v<T, bool>) {
        return ToFlag(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        // Numbers and flags convert as well, to their JSON text: 5 becomes "5" and true becomes
        // "true". Lists and objects do not.
        return value.is_primitive() ? std::optional(ToText(value)) : std::nullopt;
    } else {
        return value.is_array() ? std::optional(T(value.begin(), value.end())) : std::nullopt;
    }
}

} // namespace

void RemoteConfig::Init() {
    // The flag is set before the work, so a listener of OnFetchComplete that calls GetValue during
    // LoadConfig does not start it again.
    if (std::exchange(_isInit, true))
        return;
    Dispatcher::Instance()->Ensure();
    Engine::Log::Info("RemoteConfig: create remote config");
    LoadConfig();
    RequestConfig(AppIdentifier::ApplicationIdentifier(), Paths::ConfigServerURL());
}

void RemoteConfig::LoadConfig() {
    if (!Utils::IsFileExists(CachePath())) {
        Engine::Log::Info("RemoteConfig: no file found");
        return;
    }
    const std::string text = Utils::ReadAllTextSafe(CachePath()).value_or("");
    if (text.empty()) {
        PrintError("LoadConfig", "Can't load file");
        return;
    }
    Json parsed = Parse(text);
    if (!parsed.is_object()) {
        PrintError("LoadConfig", "Can't parse file");
        return;
    }
    // The document is replaced only at this point, so each failure above leaves the one in use as
    // it was.
    _json = std::make_shared<Json>(std::move(parsed));
    OnFetchComplete.Raise();
}

void RemoteConfig::RequestConfig(const std::string& applicationIdentifier, const std::string& serverURL) {
    if (serverURL.empty())
        return;
    const std::string url = serverURL + "/" + applicationIdentifier;
    Engine::Log::Info("RemoteConfig: request file: {}", url);
    const auto onDownloaded = [this](DownloadStatus status) {
        if (status == DownloadStatus::Complete) {
            Engine::Log::Info("RemoteConfig: file loaded!");
            LoadConfig();
        } else if (status != DownloadStatus::NotModified) {
            PrintError("RequestNewConfig", "can't load new rules");
        }
    };
    // A sign-in page or an empty answer must not take the place of the configuration in use.
    const auto isUsable = [](const std::filesystem::path& file) { return JsonDocument::Read(file).is_object(); };
    Network::DownloadFile::LoadWithEtag(url, CachePath(), MAX_CONFIG_BYTES, Engine::Bind(*this, onDownloaded),
                                        isUsable);
}

template <class T>
T RemoteConfig::GetValue(const std::string& key) {
    // This lets callers ask for a value without any set-up, and has the cached document loaded
    // before the lookup.
    Init();
    const Json option = GetOption(key);
    if (option.is_null())
        return {};
    const std::optional<T> value = Convert<T>(option);
    if (!value)
        PrintError("GetValue", fmt::format("the value of {} has the wrong type", key));
    return value.value_or(T{});
}

// The template's body is in this file only, so a type that is not instantiated here fails to link.
template int RemoteConfig::GetValue(const std::string&);
template double RemoteConfig::GetValue(const std::string&);
template bool RemoteConfig::GetValue(const std::string&);
template std::string RemoteConfig::GetValue(const std::string&);
template std::vector<Json> RemoteConfig::GetValue(const std::string&);

Json RemoteConfig::GetOption(const std::string& key) const {
    if (!_json)
        return nullptr;
    const Json& option = Member(*_json, key);
    // Elements that are not objects are left out before the draw, so the stored index counts
    // objects only.
    std::vector<const Json*> variants;
    for (const Json& variant : Array(option, "variants"))
        if (variant.is_object())
            variants.push_back(&variant);
    if (variants.empty())
        return nullptr;

    Engine::Preferences& preferences = Engine::Preferences::Main();
    // The version is part of the name: option "color" at version "2" uses "config-color-2". A new
    // version finds no stored index and draws again.
    const std::string preference = "config-" + key + "-" + Text(option, "version").value_or("");
    int index = preferences.GetInt(preference, NOT_DRAWN);
    if (index == NOT_DRAWN) {
        // The draw and its analytics event happen once for each key and version; later calls read
        // the stored index.
        index = Draw(variants);
        Engine::Log::Info("RemoteConfig: For optional value [{}] the [{}] key is selected.", key, index);
        Metrics::Analytics::LogEvent("RemoteConfig", key, std::to_string(index));
        preferences.SetInt(preference, index);
        preferences.Save();
    }
    // The list may have become shorter under the same version: a stored index of 3 with two
    // variants left gives index 1.
    return Member(*variants[std::clamp(index, 0, int(variants.size()) - 1)], "variant_value");
}

} // namespace Orvane::Service
