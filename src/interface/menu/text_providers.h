/// The pages whose rows do not come from the menu's file.
#pragma once

#include "interface/menu/list_description.h"

#include <filesystem>

namespace Orvane::Interface::Menu {

/// First the questions, as an index, then each again with its answer.
namespace FAQProvider {

inline constexpr std::string_view PAGE = "HELP_FAQ";

/// Where a downloaded "faq.json" is kept. One with a list of questions takes the place of the packaged file.
std::filesystem::path FAQDir();
/// Fetches "FAQ/<name>" from the content server, if one is set.
void PrepareFAQ(const std::string& name);
ListDescription CreateFAQ();

} // namespace FAQProvider

/// The pages "HOWTO…" and "menuGlossary", from the string tables "howto" and "glossary".
namespace CustomProvider {

bool Supports(std::string_view listName);
ListDescription CreateList(const std::string& listName);

} // namespace CustomProvider
} // namespace Orvane::Interface::Menu
