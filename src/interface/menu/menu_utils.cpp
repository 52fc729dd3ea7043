/*
 * Makes menu items from JSON rows by their "type" and holds the options that this needs.
 * CreateItem offers a row to the owner's creator first and then compares the type with the
 * standard ones, reading the other keys as texts or flags. The options are one shared object per
 * run: MakeMenuUtilsParts makes it, the menu's owner fills it through Configuration, and Localize
 * and CreateItem read it afterwards.
 */
#include "interface/menu/menu_utils.h"

#include "core/localization/localization.h"
#include "engine/base/strings.h"
#include "engine/runtime/application.h"
#include "interface/menu/items/action_items.h"
#include "interface/menu/items/copyright_menu_item.h"
#include "interface/menu/items/rate_menu_item.h"
#include "interface/menu/items/slider_items.h"
#include "interface/menu/items/switcher_menu_item.h"
#include "interface/menu/items/tab_items.h"
#include "interface/menu/items/text_items.h"
#include "interface/menu/items/web_item.h"
#include "online/apps/our_apps.h"
#include "online/json_document.h"

namespace Orvane::Interface::Menu::MenuUtils {
namespace {

/// `position` counts from 1 among the maker's apps that are not installed.
std::unique_ptr<IMenuItem> CreateAppItem(std::string_view position) {
    // A missing or unreadable position becomes 0, which is out of range and gives no item.
    // Position "1" asks for the app at index 0.
    const int number = Engine::Strings::Parse<int>(position).value_or(0);
    const auto* app = number >= 1 ? Service::Apps::OurApps::GetAppInfo(number - 1) : nullptr;
    // An app without an available icon is left out altogether, so the caller must expect null even
    // for a valid position.
    if (!app || !SimpleMenuItem::IsIconAvailable(app->IconName))
        return nullptr;
    return std::make_unique<SimpleMenuItem>(SimpleMenuItem::Description{
        .text = app->Title, .icon = app->IconName, .action = "OpenMarket", .parameter = app->Name});
}

} // namespace

// Returns the shared object itself, so an assignment through it changes what later rows and texts
// see.
Options& Configuration() {
    return Engine::Application::Service<Options>();
}

// An empty key returns before the string table is asked, so rows may leave out optional texts.
std::string Localize(std::string_view key) {
    return key.empty() ? "" : Localization::Localize(key, Configuration().LocalizationTag);
}

std::string GetString(const Json& row, std::string_view key) {
    return Service::JsonDocument::Text(row, key).value_or("");
}

// A missing member or one that cannot be read as a flag counts as false.
bool GetBool(const Json& row, std::string_view key) {
    return Service::JsonDocument::ToFlag(Service::JsonDocument::Member(row, key)).value_or(false);
}

std::unique_ptr<IMenuItem> CreateItem(const Json& row) {
    const auto text = [&](std::string_view key) { return GetString(row, key); };
    const std::string type = text("type");
    // A custom item wins even over a standard type of the same name. A null result is no error;
    // the standard types follow.
    if (const auto& custom = Configuration().CustomCreator)
        if (auto item = custom(type, row))
            return item;

    // The fields are filled by position, so this order must match the declaration of Description;
    // two texts swapped there would still compile.
    if (type == "item")
        return std::make_unique<SimpleMenuItem>(SimpleMenuItem::Description{
            text("text"), text("textColorTag"), text("icon"), text("button"), text("action"), text("parameter")});
    // "index" has to be written as a text, "2" and not 2, because GetString gives an empty text
    // for other kinds of member.
    if (type == "appItem")
        return CreateAppItem(text("index"));
    if (type == "link")
        return std::make_unique<LinkItem>(LinkItem::Description{text("name"), text("beforeLink"), text("link"),
                                                                text("afterLink"), text("url"), text("linkColorTag")});
    if (type == "web")
        return std::make_unique<WebItem>(text("url"), text("name"), GetBool(row, "local"), GetBool(row, "request"));
    if (type == "rangeSlider")
        return std::make_unique<RangeSliderMenuItem>(text("name"), GetBool(row, "usePrefabHeight"));
    if (type == "rateItem")
        return std::make_unique<RateMenuItem>(text("text"), text("textColorTag"));
    if (type == "slider")
        return std::make_unique<SliderMenuItem>(text("name"));
    if (type == "tabControl")
        return std::make_unique<TabControlMenuItem>(text("name"));
    if (type == "copyright")
        return std::make_unique<CopyrightMenuItem>(text("text"));
    if (type == "language")
        return std::make_unique<LanguageMenuItem>();
    if (type == "location")
        return std::make_unique<LocationMenuItem>();
    if (type == "text")
        return std::make_unique<TextItem>(text("name"), text("text"));
    if (type == "switcher")
        return std::make_unique<SwitcherMenuItem>(text("text"), text("name"), text("comment"));
    throw std::runtime_error("Unknown item type '" + type + "' in menu descriprion");
}

void MakeMenuUtilsParts() {
    Engine::Application::Make<Options>();
}

} // namespace Orvane::Interface::Menu::MenuUtils
