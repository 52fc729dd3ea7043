/// Turns one row of "menu.json" into an item; docs/extending.md lists the types and their keys.
#pragma once

#include "core/lifecycle/versions.h"
#include "interface/menu/items/i_menu_item.h"

#include <nlohmann/json_fwd.hpp>

namespace Orvane::Interface::Menu::MenuUtils {

using Json = nlohmann::ordered_json;

inline constexpr std::string_view PRODUCT_NAME = AppIdentifier::PRODUCT_NAME;

/// What the menu's owner sets before the first page is built.
struct Options {
    /// Asked first about every row; null leaves it to the standard types.
    std::function<std::unique_ptr<IMenuItem>(std::string_view type, const Json& row)> CustomCreator;
    /// The string table of the menu's texts.
    std::string LocalizationTag;
};
Options& Configuration();

/// An empty key gives an empty text.
std::string Localize(std::string_view key);

/// Empty unless the member is a text.
std::string GetString(const Json& row, std::string_view key);
/// Also takes "true" in any case, and numbers other than 0.
bool GetBool(const Json& row, std::string_view key);

/// Null for an app that cannot be offered. Throws for an unknown type.
std::unique_ptr<IMenuItem> CreateItem(const Json& row);

/// Makes what this file keeps for a run; the run's list calls it.
void MakeMenuUtilsParts();

} // namespace Orvane::Interface::Menu::MenuUtils
