/// The menu's file: an object from page names to arrays of sections, each with a "name" and "items". The FAQ, the
/// how-to pages and the glossary need only their names there.
#pragma once

#include "interface/menu/list_description.h"

#include <nlohmann/json_fwd.hpp>

namespace Orvane::Interface::Menu {

class JsonMenuDescription {
public:
    /// A text that is no JSON object is logged, and describes no page.
    explicit JsonMenuDescription(std::string_view text);

    /// Whether a page is running text from elsewhere rather than rows of the file.
    static bool IsProvided(std::string_view pageName);
    /// Throws for a page that is unknown or malformed.
    ListDescription CreatePage(const std::string& pageName) const;

private:
    std::shared_ptr<const nlohmann::ordered_json> _pages;
};

} // namespace Orvane::Interface::Menu
