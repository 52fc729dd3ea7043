/// Looks over a page's text before it is parsed.
#pragma once

#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>

namespace Orvane::Interface::Markup {

/// The layout measures a table's cells several times over, and a table in them again for each: every level of tables
/// costs about three times the one above, so that twenty take minutes. Real pages nest three or four.
constexpr std::size_t MAX_TABLE_DEPTH = 8;

/// The page's `main` element as a page of its own, without styles and scripts; none if it has no such element.
/// A site new enough to mark its content relies on layout that we lack, and reads far better in our own style.
std::optional<std::string> MainContent(std::string_view html);

/// Whether elements lie so deep in one another that laying them out would exhaust the stack, or take minutes. It
/// measures the tree that the layout's own HTML parser builds, and so misses none of its rules; it reads a long page a
/// part at a time, and answers at the first part that lies too deep. Tables count apart, since each level of them
/// multiplies the time that the layout takes. A long page takes seconds: a stop ends the reading before the next part,
/// and the page counts as too deep, to be shown to no one.
bool IsNestedTooDeeply(std::string_view html, const std::stop_token& stop = {});

/// litehtml 0.6 reads the weights 200 to 900 as 400, but takes any other number as it is: this makes 600 into 601,
/// in a style sheet or a whole page.
std::string WithReadableWeights(std::string text);

std::string Escape(std::string_view text);

} // namespace Orvane::Interface::Markup
