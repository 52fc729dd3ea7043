/// Takes the user to what they have picked: a body, a star, a bookmark, or another scene behind a fade.
#pragma once

#include "views/search/search_provider.h"

namespace Orvane::Skyloom {

namespace Launcher {

/// Closing the search panel is up to the caller. A spacecraft scene whose pack is missing is not opened.
void OnSearchViewItemSelected(SearchViewCategory category, const std::string& itemName);

void OpenBookmark(const std::string& id);
void ShowMovie(const std::string& movieName);
void Show3dScene(const std::string& sceneName);

} // namespace Launcher
} // namespace Orvane::Skyloom
