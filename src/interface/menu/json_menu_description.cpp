/*
 * Turns the menu's parsed JSON into lists of sections, one page at a time. The text is parsed once
 * in the constructor, and CreatePage either reads a page's sections from it or hands over to the
 * provider of that page's text.
 */
#include "interface/menu/json_menu_description.h"

#include "engine/base/log.h"
#include "interface/menu/menu_utils.h"
#include "interface/menu/text_providers.h"
#include "online/json_document.h"

#include <nlohmann/json.hpp>

using namespace Orvane::Service;

namespace Orvane::Interface::Menu {
namespace {

SectionDescription ReadSection(const MenuUtils::Json& description) {
    const MenuUtils::Json& rows = JsonDocument::Member(description, "items");
    if (!rows.is_array() || !description.contains("name"))
        throw std::runtime_error(R"(a section needs a "name" and an array "items")");
    SectionDescription section{MenuUtils::GetString(description, "name")};
    // A row for which CreateItem gives nothing is left out, and the rest of the section is kept.
    for (const MenuUtils::Json& row : rows)
        if (auto item = MenuUtils::CreateItem(row))
            section.Items.push_back(std::move(item));
    return section;
}

} // namespace

// After the error is logged the object stays usable: `contains` is false for anything but an
// object, so CreatePage throws for each name.
JsonMenuDescription::JsonMenuDescription(std::string_view text)
    : _pages(std::make_shared<const MenuUtils::Json>(JsonDocument::Parse(text))) {
    if (!_pages->is_object())
        Engine::Log::Error("menu.json is missing or malformed");
}

bool JsonMenuDescription::IsProvided(std::string_view pageName) {
    return pageName == FAQProvider::PAGE || CustomProvider::Supports(pageName);
}

ListDescription JsonMenuDescription::CreatePage(const std::string& pageName) const {
    // Checked before the providers, so even a provided page has to be named in the file.
    if (!_pages->contains(pageName))
        throw std::runtime_error("there is no such page");
    if (IsProvided(pageName))
        return pageName == FAQProvider::PAGE ? FAQProvider::CreateFAQ() : CustomProvider::CreateList(pageName);
    ListDescription page;
    for (const MenuUtils::Json& section : JsonDocument::Array(*_pages, pageName))
        page.push_back(ReadSection(section));
    return page;
}

} // namespace Orvane::Interface::Menu
