/// Turns keys into the texts of the active language. The table "info" of the language "de_AT" is the resource
/// "Localization/de_AT_info" or "Localization/de_info", or else a ".strings" file of those names among the streaming
/// assets. A table that exists only in English makes English the active language. Main thread only.
#pragma once

#include "core/localization/culture_info.h"
#include "core/localization/localization_mapper.h"
#include "core/localization/string_list.h"

namespace Orvane::Localization {

inline constexpr std::string_view DEFAULT_LANGUAGE = "en";
inline constexpr std::string_view SHORT_DATE_FORMAT = "dd.MM.yyyy";
inline constexpr std::string_view MEDIUM_DATE_FORMAT = SHORT_DATE_FORMAT;

/// The key itself when the table or the text is missing. No table id means "main".
std::string Localize(std::string_view key, std::string_view translationsID = {});
/// Loaded once for each language; null when no language has it. Shared, because a change of language drops the cache.
std::shared_ptr<const StringList> GetTranslations(std::string_view translationsID);

/// "en_US".
std::string SystemLanguage();
/// The user's stored choice, or else the system's language.
std::string ActiveLanguage();
/// "en".
std::string ActiveLanguageShort();
/// Stores the choice. A code that cannot be part of a file name is logged and refused.
void SetActiveLanguage(std::string_view language);
/// Forgets the choice and makes English active.
void SetDefaultLanguage();

/// The active language as it was when this was first asked, and its culture.
const std::string& ActiveRegion();
const CultureInfo& RegionCultureInfo();

/// Shows keys in place of texts.
bool UseTags();
void SetUseTags(bool useTags);

ILocalizationMapper* LocalizationMapper();
void SetLocalizationMapper(std::unique_ptr<ILocalizationMapper> mapper);

/// Makes what this file keeps for a run; the run's list calls it.
void MakeLocalizationParts();

} // namespace Orvane::Localization
