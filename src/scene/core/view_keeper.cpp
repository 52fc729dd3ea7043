/*
 * Copies the selected body, view mode, clock and camera into a SavedView, and applies one in the
 * opposite direction. Settings and bookmarks both load through LoadText, which parses the text and
 * passes it to LoadCurrentState. That method settles the body and its elements first, then sets
 * the clock, the selection, the view mode and last the camera, because earlier steps change values
 * that later ones need or replace.
 */
#include "scene/core/view_keeper.h"

#include "engine/base/log.h"
#include "engine/host/host.h"
#include "engine/host/screen.h"
#include "engine/resources/preferences.h"
#include "engine/resources/resources.h"
#include "scene/bodies/orbits/satellite_elements.h"
#include "scene/bodies/planet.h"
#include "scene/core/solar_system.h"
#include "scene/core/time_machine_manager.h"

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

constexpr std::string_view PREFERENCE = "CurrentState";

} // namespace

SavedView ViewKeeper::SaveCurrentState() const {
    const CameraManager& rig = _scene.SolarCameraManager();
    const Planet& body = *_scene.SelectedPlanet();
    SavedView view{.body = body.Object().Name(),
                   .orrery = _scene.Modes().CurrentViewMode(),
                   .jd = TimeMachineManager::JD(),
                   .jdPerSec = TimeMachineManager::JDPerSec(),
                   .alpha = rig.Alpha,
                   .theta = rig.Theta,
                   .distance = rig.Distance,
                   .up = rig.MainUp,
                   .addRotation = _scene.Motion().QAddRotation,
                   .totalMultiplier = _scene.Framing().TotalMultiplier,
                   .fling = _scene.Motion().fling,
                   .actionIsZoom = _scene.Motion().ActionIsZoom(),
                   .timeUnit = TimeMachineManager::JDMode()};
    // Only a body with this component fills the two lines; on loading, a pair with an empty line
    // is skipped and the orbit stays as it is.
    if (const auto* elements = body.Object().GetComponent<SatelliteElements>())
        std::tie(view.tle1, view.tle2) = elements->GetCurrentTLE();
    return view;
}

bool ViewKeeper::LoadCurrentState(const SavedView& view) {
    Planet* body = _scene.Bodies().GetPlanetByName(view.body);
    if (!body)
        body = _scene.Bodies().LoadStar(view.body);
    if (!body)
        return false;
    auto* elements = body->Object().GetComponent<SatelliteElements>();
    if (elements && !view.tle1.empty() && !view.tle2.empty() &&
        !elements->SetTLETrajectoryForSatellite(view.tle1, view.tle2))
        return false;
    // The clock still has its old date here, so the view's date is passed in directly.
    body->UpdatePosition(view.jd, *body);

    TimeMachineManager::SetNow(false);
    TimeMachineManager::SetJD(view.jd);
    TimeMachineManager::SetSliderSpeed(0);
    _scene.Selection().SetSelectedPlanet(body, false);
    // Only now is the speed limit that of the view's own body.
    TimeMachineManager::SetJDSpeedAndMode(view.jdPerSec, view.timeUnit);
    // This does nothing without a selected body, so it follows the selection. It also sets
    // TotalMultiplier, which the saved value replaces below.
    _scene.Modes().SetViewMode(view.orrery);
    // The limits followed the body's radius as it was selected, which the view mode may since have changed.
    _scene.Framing().UpdateDistanceLimits();

    CameraManager& rig = _scene.SolarCameraManager();
    rig.Distance = view.distance;
    // Both forms of the distance are set together, so that they agree.
    rig.DistanceLn = std::log(view.distance);
    rig.Alpha = view.alpha;
    rig.Theta = view.theta;
    rig.MainUp = view.up;
    _scene.Framing().TotalMultiplier = view.totalMultiplier;
    _scene.Motion().Restore(view.fling, view.addRotation);
    _scene.WaitForPlanetPositioning();
    return true;
}

void ViewKeeper::SaveStateToSettings() const {
    // SaveCurrentState dereferences the selected body.
    if (!_scene.SelectedPlanet())
        return;
    Preferences::Main().SetString(PREFERENCE, SaveCurrentState().ToText());
    Preferences::Main().Save();
}

bool ViewKeeper::LoadStateFromSettings() {
    const std::string text = Preferences::Main().GetString(PREFERENCE);
    return !text.empty() && LoadText(text, "The saved view");
}

bool ViewKeeper::LoadBookmark(const std::string& id) {
    const auto text = StreamingAssets::LoadText("Bookmarks/" + id + ".txt");
    if (!text)
        Log::Warning("There is no bookmark \"{}\"", id);
    if (!text || !LoadText(*text, "The bookmark \"" + id + "\""))
        return false;
    // Bookmarks are framed on a landscape screen; an upright one fits the body to its narrow side, as a turn does.
    if (Screen::Width() < Screen::Height()) {
        CameraManager& rig = _scene.SolarCameraManager();
        // The factor is height over width: at 1080 by 1920 a distance of 900 becomes 1600, unless
        // the minimum is larger.
        rig.Distance = std::max(rig.MinDistance(), rig.Distance * float(Screen::Height()) / float(Screen::Width()));
        rig.DistanceLn = std::log(rig.Distance);
    }
    return true;
}

bool ViewKeeper::LoadText(std::string_view text, std::string_view source) {
    const auto view = SavedView::Parse(text);
    if (view && LoadCurrentState(*view))
        return true;
    // A view that parsed but was refused names its body; a text that did not parse has none to
    // name.
    Log::Warning("{} is ignored: {}", source,
                 view ? "\"" + view->body + "\" is unknown, or its orbit unusable" : "it is malformed");
    return false;
}

void ViewKeeper::SaveBookmark() const {
    // Takes the lowest free number: with 001 and 003 present it writes 002. Three digits are a
    // minimum, so 999 is followed by 1000.
    for (int number = 1;; ++number) {
        const std::string name = fmt::format("bookmark{:03}", number);
        const std::filesystem::path file = GetDocumentsPath() / "bookmarks" / (name + ".txt");
        // A failed check counts as a free name, so the write below is still tried; if that fails,
        // it is logged and no other number is tried.
        if (std::error_code ignored; std::filesystem::exists(file, ignored))
            continue;
        if (const auto error = Files::WriteAtomically(file, name + '\n' + SaveCurrentState().ToText()))
            Log::Error("Cannot write {}: {}", file.string(), error.message());
        return;
    }
}

std::filesystem::path ViewKeeper::GetDocumentsPath() {
    return Host::Current().folders.data;
}

} // namespace Orvane::Skyloom
