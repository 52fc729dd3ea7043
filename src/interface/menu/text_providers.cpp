/*
 * Builds lists of menu rows from two kinds of source: a JSON file of questions, and string tables
 * whose keys are numbered. Lists are not kept between calls, so each is made from what the file or
 * table holds at that moment. PrepareFAQ and CreateFAQ meet only through the cached file: one asks
 * for the download, the other reads whatever is there, and neither waits for the other.
 */
#include "interface/menu/text_providers.h"

#include "core/localization/localization.h"
#include "engine/host/host.h"
#include "engine/resources/resources.h"
#include "interface/menu/items/text_items.h"
#include "interface/menu/menu_utils.h"
#include "online/json_document.h"
#include "online/network/download_file.h"
#include "online/network/paths.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using namespace Orvane::Network;
using namespace Orvane::Service;

namespace Orvane::Interface::Menu {
namespace {

constexpr std::string_view HOW_TO_PREFIX = "HOWTO";
constexpr std::string_view GLOSSARY_PAGE = "menuGlossary";
/// The questions and their answers in every language.
constexpr std::size_t MAX_FAQ_BYTES = std::size_t{8} << 20;

// The download and the later reading share this test, so they agree on which files are usable. An
// empty array passes too, as all_of holds when there are no elements.
bool HasQuestions(const MenuUtils::Json& faq) {
    const MenuUtils::Json& entries = JsonDocument::Member(faq, "FAQ");
    return entries.is_array() && std::ranges::all_of(entries, &MenuUtils::Json::is_object);
}

MenuUtils::Json LoadFAQ() {
    const MenuUtils::Json cached = JsonDocument::Read(FAQProvider::FAQDir() / "faq.json");
    return HasQuestions(cached) ? cached
                                : JsonDocument::Parse(Engine::StreamingAssets::LoadText("FAQ/faq.json").value_or(""));
}

/// The keys of an entry's title and text.
using KeyMaker = std::function<std::pair<std::string, std::string>(int number)>;

/// As many entries, numbered from 1, as the table has keys with that start and end.
ListDescription NumberedEntries(const std::string& rowName, std::string_view table, std::string_view keyStart,
                                std::string_view keyEnd, const KeyMaker& keysOf) {
    const auto texts = Localization::GetTranslations(table);
    // Only the number of matching keys counts, not the numbers in them, so a table has to run from
    // 1 without gaps: with entries 1, 2 and 4 the count is 3, and entry 3 is asked for while 4 is
    // left out. A missing table gives a page without rows.
    const auto count =
        std::ranges::count_if(texts ? texts->GetKeys() : std::vector<std::string>(), [&](const std::string& key) {
            return key.starts_with(keyStart) && key.ends_with(keyEnd);
        });
    ListDescription page(1);
    for (int number = 1; number <= count; ++number) {
        const auto [title, text] = keysOf(number);
        page[0].Items.push_back(std::make_unique<HowToItem>(rowName + std::to_string(number),
                                                            Localization::Localize(title, table),
                                                            Localization::Localize(text, table)));
    }
    return page;
}

} // namespace

std::filesystem::path FAQProvider::FAQDir() {
    return Engine::Host::Current().folders.cache / "FAQ";
}

void FAQProvider::PrepareFAQ(const std::string& name) {
    if (const std::string server = Paths::ServerURL(); !server.empty())
        DownloadFile::LoadWithEtag(
            server + "/FAQ/" + name, FAQDir() / "faq.json", MAX_FAQ_BYTES, [](DownloadFile::DownloadStatus) {},
            [](const std::filesystem::path& file) { return HasQuestions(JsonDocument::Read(file)); });
}

ListDescription FAQProvider::CreateFAQ() {
    const MenuUtils::Json faq = LoadFAQ();
    const MenuUtils::Json& entries = JsonDocument::Array(faq, "FAQ");
    const int count = int(entries.size());
    ListDescription page(1);
    // Each question carries the row index of its answer. With 3 entries the rows q1, q2, q3, a1,
    // a2, a3 stand at 0 to 5, and q2 gets 3 + 1 = 4, where a2 is. A row added before or between
    // the two runs would break this.
    for (const bool answered : {false, true})
        for (int i = 0; i < count; ++i)
            page[0].Items.push_back(std::make_unique<FAQItem>(
                (answered ? "a" : "q") + std::to_string(i + 1), MenuUtils::GetString(entries[i], "question"),
                answered ? MenuUtils::GetString(entries[i], "answer") : "", answered ? 0 : count + i));
    return page;
}

bool CustomProvider::Supports(std::string_view listName) {
    return listName.starts_with(HOW_TO_PREFIX) || listName == GLOSSARY_PAGE;
}

ListDescription CustomProvider::CreateList(const std::string& listName) {
    if (listName == GLOSSARY_PAGE)
        return NumberedEntries("Glossary", "glossary", "", "TERM", [](int number) {
            return std::pair(fmt::format("GLOSSARY_{:02}_TERM", number), fmt::format("GLOSSARY_{:02}_DESC", number));
        });
    // The page's name is itself the start of its keys: HOWTO_X asks for HOWTO_X_1_TITLE, without
    // the zero padding that the glossary's numbers have.
    if (listName.starts_with(HOW_TO_PREFIX))
        return NumberedEntries("HowTo", "howto", listName, "_TITLE", [&](int number) {
            return std::pair(fmt::format("{}_{}_TITLE", listName, number), fmt::format("{}_{}_TEXT", listName, number));
        });
    return {};
}

} // namespace Orvane::Interface::Menu
