/*
 * Looks up texts by key in tables loaded per language and table ID, with everything that lasts for
 * the run kept in one State. Localize asks GetTranslations, which answers from the cache or reads
 * the resources, then the streaming assets, then both again for the default language. A change of
 * language empties the cache, so tables are read again when next needed. The region is settled
 * once and does not follow later changes. MakeLocalizationParts has to come before anything that
 * uses the State.
 */
#include "core/localization/localization.h"

#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/resources/resources.h"
#include "engine/runtime/application.h"

namespace Orvane::Localization {

using Engine::Preferences;

namespace {

constexpr std::string_view USER_SELECTED_LANGUAGE_KEY = "UserSelectedLanguage";

struct State {
    // Empty until ActiveLanguage first works it out.
    std::string activeLanguage;
    std::optional<std::string> activeRegion;
    std::optional<CultureInfo> regionCultureInfo;
    bool useTags = false;
    /// Null notes a table that no language has, so that it is looked for only once.
    std::map<std::string, std::shared_ptr<StringList>, std::less<>> allTranslations;
    std::unique_ptr<ILocalizationMapper> mapper;
    // Declared after the mapper and so destroyed before it: the connection ends while the mapper's
    // event still exists.
    Engine::Connection mappingUpdated;
};

State& Current() {
    return Engine::Application::Service<State>();
}

void Activate(std::string_view language) {
    Current().activeLanguage = language;
    // The cache is keyed by table ID alone, so tables of the old language would be taken for the
    // new one's. Callers that hold a table keep it through their shared pointer.
    Current().allTranslations.clear();
}

/// Reads the first text that `load` finds under the full or the two-letter code. A malformed one gives no table.
template <class Load>
std::optional<StringList> ReadTable(std::string_view language, std::string_view translationsID, Load load) {
    // For "de-AT" and "main" this tries "Localization/de-AT_main", then "Localization/de_main".
    for (const std::string_view code : {language, language.substr(0, 2)}) {
        const std::string name =
            fmt::format("Localization/{}{}{}", code, translationsID.empty() ? "" : "_", translationsID);
        if (const std::optional<std::string> text = load(name)) {
            // The first text found ends the search: if it is malformed, the two-letter code is not
            // tried after it.
            std::optional<StringList> table;
            Engine::Log::Guarded(name, [&] { table = StringList::Read(Utils::DecodeText(*text)); });
            return table;
        }
    }
    return std::nullopt;
}

std::optional<StringList> GetLocalizationFromResources(std::string_view language, std::string_view translationsID) {
    return ReadTable(language, translationsID, Engine::Resources::LoadText);
}

std::optional<StringList> GetLocalizationFromStreamingAssets(std::string_view language,
                                                             std::string_view translationsID) {
    return ReadTable(language, translationsID,
                     [](const std::string& name) { return Engine::StreamingAssets::LoadText(name + ".strings"); });
}

std::optional<StringList> GetLocalizationStringList(std::string_view language, std::string_view translationsID) {
    auto table = GetLocalizationFromResources(language, translationsID);
    // The streaming assets are read only when the resources give no table.
    return table ? std::move(table) : GetLocalizationFromStreamingAssets(language, translationsID);
}

void ApplyLocalizationMapping(StringList* table) {
    if (!table || !Current().mapper)
        return;
    // The mapper's keys go into whichever table is given, whatever its ID; a key without a text is
    // passed over.
    for (auto& [key, text] : Current().mapper->AllKeys())
        if (text)
            table->Add(std::move(key), std::move(*text));
}

void ApplyAllLocalizationMapping() {
    // Covers the tables loaded so far. Later ones get the mapping in GetTranslations.
    for (const auto& [id, table] : Current().allTranslations)
        ApplyLocalizationMapping(table.get());
}

void TestCultureInfoTime(const CultureInfo& culture) {
    Engine::Log::Info("Localization.CultureTimeIs {}", culture.Format(DateTime::Now(), "MMM d, yyyy"));
}

CultureInfo FindCulture(std::string_view region) {
    // In "de-AT" the last separator is at 2 = 5 - 3, so a two-letter country follows. The size
    // test matters: for two letters, size - 3 would wrap to npos, which is also the answer when
    // there is no separator.
    const bool hasCountry = region.size() > 2 && region.find_last_of("-_") == region.size() - 3;
    // The country's letters are tried as a language code: an unknown "xx-FR" leads to "FR", which
    // is French.
    for (const auto name : {region, hasCountry ? region.substr(region.size() - 2) : region, DEFAULT_LANGUAGE}) {
        if (const auto culture = CultureInfo::CreateSpecificCulture(name)) {
            TestCultureInfoTime(*culture);
            return *culture;
        }
    }
    return CultureInfo::Invariant();
}

} // namespace

std::string Localize(std::string_view key, std::string_view translationsID) {
    // With tags on, no table is consulted and the key itself comes back, as it does for a missing
    // table or text.
    const auto table = UseTags() ? nullptr : GetTranslations(translationsID.empty() ? "main" : translationsID);
    const std::string* text = table ? table->TryGetValue(key) : nullptr;
    return text ? *text : std::string(key);
}

std::shared_ptr<const StringList> GetTranslations(std::string_view translationsID) {
    auto& cache = Current().allTranslations;
    if (const auto cached = cache.find(translationsID); cached != cache.end())
        return cached->second;

    auto loaded = GetLocalizationStringList(ActiveLanguage(), translationsID);
    // One table that only the default language has switches the whole app to that language and
    // forgets the user's choice.
    if (!loaded && ActiveLanguageShort() != DEFAULT_LANGUAGE) {
        loaded = GetLocalizationStringList(DEFAULT_LANGUAGE, translationsID);
        if (loaded)
            SetDefaultLanguage();
    }
    const auto table = loaded ? std::make_shared<StringList>(std::move(*loaded)) : nullptr;
    // Comes after the fallback, which empties the cache, and before the table is stored, so that
    // callers receive it with the mapping applied.
    ApplyLocalizationMapping(table.get());
    return cache[std::string(translationsID)] = table;
}

std::string SystemLanguage() {
    return Engine::Host::Current().system->Locale();
}

std::string ActiveLanguage() {
    std::string& language = Current().activeLanguage;
    if (language.empty()) {
        const std::string chosen = Preferences::Main().GetString(USER_SELECTED_LANGUAGE_KEY);
        // The code becomes part of resource and file names, so a stored choice that is not a plain
        // name gives way to the system's language.
        language = Engine::Files::IsPlainName(chosen) ? chosen : SystemLanguage();
    }
    return language;
}

std::string ActiveLanguageShort() {
    return ActiveLanguage().substr(0, 2);
}

// Choosing the language that is already active stores nothing and keeps the loaded tables.
void SetActiveLanguage(std::string_view language) {
    if (!Engine::Files::IsPlainName(language)) {
        Engine::Log::Error("\"{}\" is not a language code", language);
    } else if (language != ActiveLanguage()) {
        Preferences::Main().SetString(USER_SELECTED_LANGUAGE_KEY, language);
        Activate(language);
    }
}

void SetDefaultLanguage() {
    // Without the stored choice, the default language holds for this run only.
    Preferences::Main().DeleteKey(USER_SELECTED_LANGUAGE_KEY);
    Activate(DEFAULT_LANGUAGE);
}

const std::string& ActiveRegion() {
    auto& region = Current().activeRegion;
    // Takes the language active at the first call and keeps it for the run, so dates stay in that
    // region's style after a switch.
    if (!region)
        region = ActiveLanguage();
    return *region;
}

const CultureInfo& RegionCultureInfo() {
    auto& culture = Current().regionCultureInfo;
    if (!culture)
        culture = FindCulture(ActiveRegion());
    return *culture;
}

bool UseTags() {
    return Current().useTags;
}

void SetUseTags(bool useTags) {
    Current().useTags = useTags;
}

ILocalizationMapper* LocalizationMapper() {
    return Current().mapper.get();
}

void SetLocalizationMapper(std::unique_ptr<ILocalizationMapper> mapper) {
    // Connects while the argument still owns the mapper, and drops the old connection before the
    // old mapper is destroyed below. Tables already loaded get the new mapping only when the
    // mapper raises its event.
    Current().mappingUpdated =
        mapper ? mapper->OnMappingUpdated.Connect(ApplyAllLocalizationMapping) : Engine::Connection();
    Current().mapper = std::move(mapper);
}

void MakeLocalizationParts() {
    Engine::Application::Make<State>();
}

} // namespace Orvane::Localization
