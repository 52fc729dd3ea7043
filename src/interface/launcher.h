/// Takes the user to what they have picked: a body, a star, a bookmark, or another scene behind a fade.
#pragma once

#include "ui/alerts/alert_manager.h"
#include "views/search/search_provider.h"

namespace Orvane::Skyloom {

class SkyloomUI;
class SolarSystem;

namespace Launcher {

/// Closing the search panel is up to the caller. A spacecraft scene whose pack is missing is fetched first. The
/// interface is the one from which the item was picked; nothing happens once its solar system is no longer live.
void OnSearchViewItemSelected(SkyloomUI& ui, SearchViewCategory category, const std::string& itemName);

void OpenBookmark(SolarSystem& scene, const std::string& id);
/// Behind a fade, in place of the solar system. A movie whose scene does not exist is not opened: the user is told at
/// once, in that interface, and stays where they are.
void ShowMovie(SkyloomUI& ui, const std::string& movieName);
void Show3dScene(const std::string& sceneName);
/// For a scene whose pack is not installed: fetches it from the pack server, and opens the scene when it has arrived
/// if the user is still in the solar system of that interface. The user is told there that it is on its way, and told
/// when there is no server to fetch it from or it did not arrive.
void FetchScene(SkyloomUI& ui, const std::string& sceneName);

/// A main interface made again, on the way back from a movie or a scene, takes over a fetch still on its way: the scene
/// opens there when it arrives, or the user is told there that it did not.
void TakeOverFetch(SkyloomUI& ui);

/// Keeps in mind that the scene could not be made, until the main interface is back to say so.
void ReportFailedScene(const std::string& name);
/// Tells the user, once, of a scene reported since the last call.
void ShowFailedScene(Interface::AlertManager& alerts);

} // namespace Launcher
} // namespace Orvane::Skyloom

namespace Orvane::Skyloom::Launcher {

/// Makes what this file keeps for a run; the run's list calls it.
void MakeLauncherParts();

} // namespace Orvane::Skyloom::Launcher
