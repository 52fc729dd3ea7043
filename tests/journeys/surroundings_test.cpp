// The app starts and can be used whatever state its surroundings are in: damaged files, folders it cannot write,
// servers that refuse or never answer, and the user's own locale.
#include "app/skyloom_app.h"
#include "astronomy/bodies/satellites/tle_orbits.h"
#include "core/localization/localization.h"
#include "core/state/states.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "engine/effects/camera_fade.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "interface/launcher.h"
#include "interface/menu/new_menu_list.h"
#include "interface/menu/new_menu_view.h"
#include "interface/skyloom_ui.h"
#include "journeys/online_clients.h"
#include "movies/player/form_movie.h"
#include "movies/player/movie_interface.h"
#include "movies/spacecraft/scene_interface.h"
#include "movies/spacecraft/scene_main.h"
#include "movies/spacecraft/scenes_manager.h"
#include "movies/texts/movie_text_file.h"
#include "scene/core/saved_view.h"
#include "scene/core/time_machine_manager.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "support/basics/logged_errors.h"
#include "support/basics/memory_folder.h"
#include "support/servers/nginx.h"
#include "support/servers/silent_socket.h"
#include "ui/controls/switcher.h"
#include "ui/web/web_view.h"
#include "views/info/info_provider.h"
#include "views/info/info_view.h"

#include <clocale>
#include <cstring>
#include <fcntl.h>
#include <gmock/gmock.h>
#include <mutex>
#include <nlohmann/json.hpp>
#include <regex>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unicode/locid.h>
#include <unistd.h>

namespace Orvane::Skyloom {
namespace {

namespace fs = std::filesystem;
using namespace Testing;
using Engine::Files::ReadText;
using Engine::Files::WriteAtomically;
using testing::Contains;
using testing::HasSubstr;

constexpr double SLIDE = 0.4;

/// Collects the warnings logged while it lives.
class Warnings {
public:
    std::vector<std::string> Lines() const {
        const std::lock_guard lock(_mutex);
        return _lines;
    }
    std::size_t CountContaining(std::string_view text) const {
        const auto lines = Lines();
        return std::size_t(
            std::ranges::count_if(lines, [&](const std::string& line) { return line.find(text) != line.npos; }));
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
    Engine::Log::Listener _listener{[this](Engine::Log::Level level, std::string_view message) {
        if (level != Engine::Log::Level::Warning)
            return;
        const std::lock_guard lock(_mutex);
        _lines.emplace_back(message);
    }};
};

/// Opens the search panel, and types over what its field holds.
void Search(AppDriver& app, const std::string& text) {
    app.TapControl("SearchButton");
    app.Wait(SLIDE);
    app.PressKey(Engine::Key::A, true);
    app.PressKey(Engine::Key::Backspace);
    app.Type(text);
    app.Step(2);
}

/// They come from the server when it answers, else from a cached copy, else from the app itself. No screenshot is taken
/// without a name.
void ReadQuestions(AppDriver& app, const std::string& screenshot = {}) {
    app.TapControl("MenuButton");
    app.Wait(SLIDE);
    const auto& menu = *Testing::LiveInterface()->Panels().GetPanel<Interface::Menu::NewMenuView>(false);
    app.ScrollToText(*menu.CurrentTab()->Object().GetComponentInChildren<Interface::ListControl>(),
                     "Questions and answers");
    app.TapText("Questions and answers");
    app.Wait(1);
    if (!screenshot.empty())
        app.Screenshot(screenshot);
    EXPECT_THAT(VisibleTexts(), Contains(HasSubstr("Does Skyloom need the internet?")));
    app.PressBack();
    app.Wait(SLIDE);
    app.PressBack();
    app.Wait(1);
}

/// What a user does first: finds a body and flies to it, opens the menu and closes it again, and watches time pass.
void UseIt(AppDriver& app, std::string_view body = "Mars") {
    ASSERT_TRUE(Testing::LiveSelectedPlanet());
    const double before = TimeMachineManager::JD();
    app.Wait(1);
    EXPECT_GT(TimeMachineManager::JD(), before) << "the clock stands still";

    // In lower case, so that the field's text differs from the row's title.
    Search(app, Engine::Strings::ToLowerAscii(body));
    app.TapText(app.Body(body).Title());
    app.Wait(SLIDE);
    app.Settle();
    EXPECT_EQ(Testing::LiveSelectedPlanet(), &app.Body(body));

    app.TapControl("MenuButton");
    app.Wait(SLIDE);
    EXPECT_TRUE(app.Shows("Menu"));
    app.PressBack();
    app.Wait(SLIDE);
    EXPECT_FALSE(app.Shows("Menu"));
    // Until the interface has faded back in, a tap goes to the scene.
    app.Wait(1);
    EXPECT_TRUE(std::isfinite(app.Rig().Distance) && std::isfinite(TimeMachineManager::JD()));
}

// Movies and spacecraft scenes, which come with the app ---------------------------------------------------------

/// A guided movie and a spacecraft scene: what each case below also does with one open.
constexpr std::string_view SHOWS[] = {"Movie01", "Scene01"};

/// The solar system shows: at the start, once the loading scene has added it, or on the way back from a show.
bool InSolarSystem() {
    const std::string& active = Engine::Scene::ActiveName();
    return (active == MAIN_SCENE || active == LOADING_SCENE) && Testing::LiveSelectedPlanet() &&
           !Testing::LiveMovie() && !Testing::LiveSceneMain() && !Engine::CameraFade::Current();
}

/// A movie plays, or a scene is open, with its fade-in done.
bool Showing(std::string_view id) {
    if (Engine::Scene::ActiveName() != id || Engine::CameraFade::Current())
        return false;
    if (id.starts_with("Movie"))
        return Testing::LiveMovie() && Testing::LiveMovie()->IsPlaying();
    return Testing::LiveSceneMain() != nullptr;
}

void Open(AppDriver& app, std::string_view id) {
    if (id.starts_with("Movie"))
        Launcher::ShowMovie(app.Interface(), std::string(id));
    else
        Launcher::Show3dScene(std::string(id));
    ASSERT_TRUE(app.StepUntil([&] { return Showing(id); })) << id << " did not open";
}

/// Back from a show to the solar system.
void Leave(AppDriver& app, std::string_view id) {
    app.PressBack();
    ASSERT_TRUE(app.StepUntil(InSolarSystem)) << "back from " << id;
}

/// Opens each show, watches it for a while, and goes back to the solar system, with a picture of each if named.
void WatchShows(AppDriver& app, const std::string& screenshot = {}) {
    for (const std::string_view id : SHOWS) {
        ASSERT_NO_FATAL_FAILURE(Open(app, id));
        const double start = id.starts_with("Movie") ? Testing::LiveMovie()->Time() : 0;
        app.Wait(2);
        ASSERT_TRUE(Showing(id)) << id << " ended by itself";
        if (id.starts_with("Movie")) {
            EXPECT_GT(Testing::LiveMovie()->Time(), start + 1) << "the movie plays";
        }
        if (!screenshot.empty())
            app.Screenshot(screenshot + "_" + std::string(id));
        ASSERT_NO_FATAL_FAILURE(Leave(app, id));
        EXPECT_FALSE(app.Shows("The scene cannot be shown")) << id;
    }
}

/// Turns the sounds on or off through the menu's first switch, which the app saves at once.
void FlipSounds(AppDriver& app) {
    app.TapControl("MenuButton");
    app.Wait(SLIDE);
    app.Tap(*app.Get("MenuView").Object().GetComponentInChildren<Interface::Switcher>());
    app.PressBack();
    app.Wait(1);
}

void TurnSoundOff(AppDriver& app) {
    ASSERT_TRUE(States::IsSounds());
    FlipSounds(app);
    ASSERT_FALSE(States::IsSounds());
}

/// The errors that the readers of these files are meant to log for one they cannot use.
void AllowDamagedFileErrors() {
    AllowErrors("LocalizationExperimentMapper: error parsing json file");
    AllowErrors("RateNotificationCenter.Load");
    AllowErrors("RemoteConfig.LoadConfig");
}

// Damaged state ---------------------------------------------------------------------------------------------------

struct Damage {
    const char* name;
    std::string (*make)(const std::string& good);
};

std::string Garbage(std::size_t size) {
    Engine::Random random(size);
    std::string bytes(size, 0);
    for (char& byte : bytes)
        byte = char(random.Range(0, 256));
    return bytes;
}

const Damage DAMAGES[] = {
    {"Empty", [](const std::string&) { return std::string(); }},
    {"Truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
    {"Garbage", [](const std::string&) { return Garbage(4096); }},
    {"WrongTypes",
     [](const std::string&) {
         return std::string(R"({"CurrentState": 12, "OrreryMode": "yes", "JD": [true], "JD2": {"a": null},
                                "rows": 5, "state": [], "ruleType": 1, "Version": -1, "Music": 1e300, "Sound": "1",
                                "DisplayMode": 9, "ScreenStatus": "2", "subtitles": "off", "voiceOver": [0]})");
     }},
    {"Huge",
     [](const std::string& good) {
         // Deep nesting too, since a recursive reader would run out of stack long before it ran out of memory.
         return std::string(1 << 20, '[') + good + std::string(8 << 20, ' ');
     }},
};

/// Every file that the app keeps between runs, and its caches, each with a sound content of its kind.
std::vector<std::pair<fs::path, std::string>> StateFiles(const fs::path& data, const fs::path& cache) {
    return {
        {cache / "FAQ/faq.json", R"({"FAQ": []})"},
        {cache / "FAQ/faq.json.etag", R"("abc")"},
        {"preferences.json", ReadText(data / "preferences.json").value_or("{}")},
        {"RateState.json", ReadText(data / "RateState.json").value_or("{}")},
        {"RateRules.json", R"({"rules": []})"},
        {"remote_config.json", "{}"},
        {"text-experiment.json", "[]"},
        {"local_notifications.json", "[]"},
        {"shared_prefs/Notifications.json", R"({"IsAskedForRegistration": 1})"},
        {Astronomy::TleOrbits::GetCategoryPath("."), R"({"rows": []})"},
        {Astronomy::TleOrbits::GetCategoryPath(".").string() + ".etag", R"("abc")"},
        {"Reports/flurry.jsonl", "{}\n"},
    };
}

class DamagedState : public testing::TestWithParam<Damage> {};

TEST_P(DamagedState, EveryFileIsDroppedOrRepairedAndTheAppWorks) {
    AppDriver app({}, AppDriver::Opening::Orrery);
    app.Visit("Jupiter");
    app.Quit();

    const fs::path data = app.Host().services.folders.data;
    for (const auto& [file, good] : StateFiles(data, app.Host().services.folders.cache))
        ASSERT_FALSE(WriteAtomically(data / file, GetParam().make(good)));
    AllowDamagedFileErrors();
    const Warnings warnings;
    app.Restart();
    UseIt(app);
    ReadQuestions(app, std::string("damaged_questions_") + GetParam().name);
    EXPECT_THAT(warnings.Lines(), Contains(HasSubstr("preferences"))) << "a damaged settings file is reported";

    // What the app writes in their place serves the next start.
    TurnSoundOff(app);
    app.Restart();
    EXPECT_FALSE(States::IsSounds());
    app.Screenshot(std::string("damaged_state_") + GetParam().name);
}

// A movie and a scene save the state as they open, and the app may be left, or killed, inside them.
TEST_P(DamagedState, WhatAMovieOrASceneSavedIsDroppedAndTheAppStartsInTheSolarSystem) {
    AppDriver app({}, AppDriver::Opening::Orrery);
    const fs::path preferences = app.Host().services.folders.data / "preferences.json";
    AllowDamagedFileErrors();
    for (const std::string_view id : SHOWS) {
        SCOPED_TRACE(id);
        ASSERT_NO_FATAL_FAILURE(Open(app, id));
        if (id.starts_with("Movie")) {
            // A choice that the movie saves, which the damage takes back to its default.
            Testing::LiveMovie()->Overlay()->hideInterface = false;
            app.Wait(0.6);
            app.TapControl("MovieInterface/Bar/Subtitles");
            ASSERT_FALSE(Testing::LiveMovie()->SubtitlesActive());
        }
        app.Quit();
        ASSERT_FALSE(WriteAtomically(preferences, GetParam().make(ReadText(preferences).value_or("{}"))));
        const Warnings warnings;
        app.Restart();
        EXPECT_TRUE(InSolarSystem()) << "the app opened in " << Engine::Scene::ActiveName();
        EXPECT_EQ(States::GetDisplayMode(), States::DisplayMode::Plain);
        EXPECT_TRUE(States::IsOrreryMode() && States::IsSounds()) << "the defaults";
        EXPECT_TRUE(std::isfinite(TimeMachineManager::JD()));
        EXPECT_THAT(warnings.Lines(), Contains(HasSubstr("preferences")));
        UseIt(app);
        ASSERT_NO_FATAL_FAILURE(Open(app, "Movie01"));
        EXPECT_TRUE(Testing::LiveMovie()->SubtitlesActive() && Testing::LiveMovie()->VoiceOverActive());
        ASSERT_NO_FATAL_FAILURE(Leave(app, "Movie01"));
        ASSERT_NO_FATAL_FAILURE(WatchShows(app));
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedState, testing::ValuesIn(DAMAGES),
                         [](const auto& damage) { return damage.param.name; });

// The user's locale ------------------------------------------------------------------------------------------------

/// The process's C and ICU locales, for as long as it lives, as a library that adopts the user's locale leaves them.
class ProcessLocale {
public:
    explicit ProcessLocale(const std::string& posix) : _c(std::setlocale(LC_ALL, nullptr)), _icu(icu::Locale()) {
        if (!std::setlocale(LC_ALL, (posix + ".UTF-8").c_str()))
            ADD_FAILURE() << posix << ".UTF-8 is not generated here: scripts/setup generates it";
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(posix.c_str()), status);
    }
    ~ProcessLocale() {
        std::setlocale(LC_ALL, _c.c_str());
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(_icu, status);
    }

private:
    std::string _c;
    icu::Locale _icu;
};

class UserLocale : public testing::TestWithParam<const char*> {};

TEST_P(UserLocale, NumbersNamesAndTextsReadAsTheAppWrote) {
    const ProcessLocale locale(GetParam());
    AppDriver app({.prepare = [](ScriptedHost& host) { host.system.locale = GetParam(); }}, AppDriver::Opening::Orrery);
    // Typed in lower case: a Turkish "i" has its own capital.
    UseIt(app, "Titan");
    Search(app, "IO");
    EXPECT_TRUE(app.Shows("Io")) << "a capital I finds a small one";
    app.Screenshot(std::string("locale_search_") + GetParam());
    app.PressBack();
    app.Wait(1);

    // The interface keeps the app's own language, and what it saves reads back in any locale.
    app.TapControl("MenuButton");
    app.Wait(SLIDE);
    EXPECT_TRUE(app.Shows("Menu") && app.Shows("Sounds")) << testing::PrintToString(VisibleTexts());
    app.PressBack();
    const float distance = app.Rig().Distance;
    app.Quit();
    const std::string saved = ReadText(app.Host().services.folders.data / "preferences.json").value_or("");
    EXPECT_FALSE(std::regex_search(saved, std::regex("[0-9],[0-9]"))) << saved;
    EXPECT_THAT(saved, HasSubstr("E+00"));
    app.Restart();
    EXPECT_TRUE(app.Scene().Views().LoadStateFromSettings());
    EXPECT_FLOAT_EQ(app.Rig().Distance, distance);
    EXPECT_EQ(Testing::LiveSelectedPlanet(), &app.Body("Titan"));
}

/// The movie's own texts and the scene's bundle read the same whatever the user's locale: the cues of the subtitles,
/// the captions' numbers, and the scene's light and fog.
class ShowsInALocale : public testing::TestWithParam<const char*> {};

TEST_P(ShowsInALocale, MoviesAndScenesReadTheirFilesAsTheyWereWritten) {
    // What the files hold, read in the C locale before the user's is taken.
    std::vector<std::vector<Movies::MovieCue>> cues;
    std::optional<Spacecraft::RenderSettings> light;
    {
        AppDriver app;
        for (const std::string_view id : SHOWS) {
            ASSERT_NO_FATAL_FAILURE(Open(app, id));
            if (id.starts_with("Movie")) {
                for (const std::string& path : {Testing::LiveMovie()->SubtitlesPath, Testing::LiveMovie()->TitlesPath})
                    cues.push_back(Movies::ReadMovieTexts(Engine::Resources::LoadText("MovieTexts/" + path).value()));
            } else {
                light = Testing::LiveSceneMain()->settings;
            }
            ASSERT_NO_FATAL_FAILURE(Leave(app, id));
        }
    }
    ASSERT_TRUE(light && cues.size() == 2 && !cues[0].empty() && !cues[1].empty());

    const ProcessLocale locale(GetParam());
    AppDriver app({.prepare = [](ScriptedHost& host) { host.system.locale = GetParam(); }});
    ASSERT_NO_FATAL_FAILURE(Open(app, "Movie01"));
    Movies::FormMovie& movie = *Testing::LiveMovie();
    EXPECT_EQ(Movies::ReadMovieTexts(Engine::Resources::LoadText("MovieTexts/" + movie.SubtitlesPath).value()),
              cues[0]);
    EXPECT_EQ(Movies::ReadMovieTexts(Engine::Resources::LoadText("MovieTexts/" + movie.TitlesPath).value()), cues[1]);
    // Uranus's caption, with its radius in the app's own English digits.
    const double length = movie.ActiveAnimation()->State("Take 001")->clip.Length();
    movie.SetProgress(0.62f);
    app.Wait(0.5);
    EXPECT_NEAR(movie.Time(), 0.62 * length, 1);
    EXPECT_TRUE(app.Shows(Localization::Localize("name_Uranus", "name") + " - R 25,559 km"))
        << testing::PrintToString(VisibleTexts());
    const Movies::MovieCue& cue = cues[0][cues[0].size() / 2];
    movie.SetProgress(float((cue.start + cue.end) / 2 / length));
    app.Step(2);
    EXPECT_TRUE(app.Shows(Localization::Localize(cue.key, "movies"))) << "the subtitle at its time: " << cue.key;
    app.Screenshot(std::string("locale_movie_") + GetParam());
    ASSERT_NO_FATAL_FAILURE(Leave(app, "Movie01"));

    ASSERT_NO_FATAL_FAILURE(Open(app, "Scene01"));
    EXPECT_TRUE(Testing::LiveSceneMain()->settings == *light) << "the fog, light and sky as written";
    app.Screenshot(std::string("locale_scene_") + GetParam());
    // Its overlay's info page, with the station's figures as the app writes them.
    Spacecraft::SceneInterface& overlay = *Testing::LiveSceneOverlay();
    app.Tap(overlay._dynamicLabel->RightButton());
    ASSERT_TRUE(app.StepUntil([&] {
        const InfoView* view = overlay.panelManager->GetPanel<InfoView>(false);
        return view && view->IsOpened();
    }));
    app.Wait(0.5);
    EXPECT_THAT(InfoProvider::Instance().generalInfoBody(), HasSubstr("since November 2000"));
    app.TapText("Figures");
    // The page loads on a worker, later on a busy machine.
    std::string figures;
    EXPECT_TRUE(app.StepUntil([&] {
        figures.clear();
        for (Interface::WebView* page :
             overlay.panelManager->GetPanel<InfoView>(false)->Object().GetComponentsInChildren<Interface::WebView>())
            if (page->Object().ActiveInHierarchy() && !page->IsLoading())
                figures += page->PageText();
        return figures.find("\u00a0kg") != std::string::npos;
    })) << figures;
    EXPECT_THAT(figures, HasSubstr("About 420,000\u00a0kg")) << "kept on one line with its unit";
    app.Screenshot(std::string("locale_scene_info_") + GetParam());
    app.PressBack();
    ASSERT_TRUE(app.StepUntil([&] { return !overlay.panelManager->GetPanel<InfoView>(false)->IsOpened(); }));
    ASSERT_NO_FATAL_FAILURE(Leave(app, "Scene01"));
}

INSTANTIATE_TEST_SUITE_P(CGermanAndTurkish, ShowsInALocale, testing::Values("C", "de_DE", "tr_TR"));

INSTANTIATE_TEST_SUITE_P(GermanAndTurkish, UserLocale, testing::Values("de_DE", "tr_TR"));

// Offline -----------------------------------------------------------------------------------------------------------

constexpr std::string_view SERVERS[] = {"content", "documents",    "satellites",   "packs", "config", "rate",
                                        "gallery", "galleryFiles", "encyclopedia", "ping",  "adverts"};

/// The errors that the downloads of the rules are meant to log when they get no answer, or cannot store it.
void AllowUnloadedRules() {
    AllowErrors("RemoteConfig.RequestNewConfig: can't load new rules");
    AllowErrors("RateNotificationCenter.RequestNewRules: can't load new rules");
}

/// Every server either refuses (false) or never answers (true), and the system says the network is down.
class Offline : public testing::TestWithParam<bool> {
protected:
    Offline() {
        AllowUnloadedRules();
        // The advert client's lines for a post that found no server.
        AllowErrors("GraphQL.WaitForRequest: There was an error sending request");
        AllowErrors("AdLoader.FillAdUnits: ConnectionError");
    }

    DriverOptions Options() const {
        // Nothing listens on port 1 of the loopback: the connection is refused at once.
        const std::string address = GetParam() ? server.Url() : "http://127.0.0.1:1";
        return {.prepare = [address](ScriptedHost& host) {
            for (const std::string_view name : SERVERS)
                host.services.settings.Set("servers." + std::string(name), address);
            host.system.reachability = Engine::NetworkReachability::NotReachable;
        }};
    }
    static std::string Kind() { return GetParam() ? "silent" : "refused"; }

    const SilentSocket server;
};

TEST_P(Offline, EveryServerThatRefusesOrNeverAnswersLeavesTheAppUsable) {
    const Warnings warnings;
    AppDriver app(Options(), AppDriver::Opening::Orrery);
    // The news feed and the alerts as well, though nothing in the app starts them.
    auto alerts = StartNewsAndAlerts();
    UseIt(app);
    TurnSoundOff(app);
    app.Send(Engine::AppEvent::Paused);
    app.Send(Engine::AppEvent::Resumed);
    UseIt(app, "Moon");

    ReadQuestions(app, "offline_questions_" + Kind());
    EXPECT_THAT(*Orvane::Service::NewsFeed::NewsFeedProvider::Instance()->Items, testing::IsEmpty());
    EXPECT_THAT(alerts->Notifications(), testing::IsEmpty());

    alerts.reset();
    app.Restart();
    EXPECT_FALSE(States::IsSounds());
    EXPECT_THAT(warnings.Lines(), testing::IsEmpty());
}

TEST_P(Offline, AMovieAndASceneOpenAndPlayWithNoServer) {
    const Warnings warnings;
    AppDriver app(Options(), AppDriver::Opening::Orrery);
    WatchShows(app, "offline_" + Kind());
    UseIt(app);
    EXPECT_THAT(warnings.Lines(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Servers, Offline, testing::Bool(),
                         [](const auto& silent) { return silent.param ? "NeverAnswering" : "Refusing"; });

// Folders that cannot be written -----------------------------------------------------------------------------------

enum class Unwritable { ReadOnly, Full };

class UnwritableData : public testing::TestWithParam<Unwritable> {
protected:
    static void Spoil(MemoryFolder& folder) {
        if (GetParam() == Unwritable::ReadOnly)
            folder.SetReadOnly(true);
        else
            folder.Fill();
    }
    static void Mend(MemoryFolder& folder) {
        if (GetParam() == Unwritable::ReadOnly)
            folder.SetReadOnly(false);
        else
            folder.Empty();
    }
    /// The one warning that a run which cannot save leaves.
    static void ExpectOneWarning(const Warnings& warnings) {
        EXPECT_EQ(warnings.Lines().size(), 1) << testing::PrintToString(warnings.Lines());
        EXPECT_EQ(warnings.CountContaining("Cannot save the preferences"), 1);
    }
};

TEST_P(UnwritableData, TheAppRunsWarnsOnceAndLosesNothing) {
    // The questions are downloaded into the cache, which is no more writable than the data.
    const Nginx server;
    std::optional<MemoryFolder> data, cache;
    const auto mounted = [&](ScriptedHost& host) {
        data.emplace(host.services.folders.data, 4 << 20);
        cache.emplace(host.services.folders.cache, 4 << 20);
        server.Configure(host.services.settings);
    };
    AppDriver app({.prepare = mounted}, AppDriver::Opening::Orrery);
    if (!data->Mounted() || !cache->Mounted())
        GTEST_SKIP() << "mounting a file system needs root";
    TurnSoundOff(app);
    app.Quit();
    const fs::path preferences = app.Host().services.folders.data / "preferences.json";
    const std::string saved = ReadText(preferences).value();
    fs::remove_all(app.Host().services.folders.cache / "FAQ");
    Spoil(*data);
    Spoil(*cache);

    AllowUnloadedRules();
    const Warnings warnings;
    app.Restart();
    EXPECT_FALSE(States::IsSounds());
    UseIt(app);
    ReadQuestions(app, "unwritable_questions");
    FlipSounds(app);
    app.Send(Engine::AppEvent::Paused);
    app.Send(Engine::AppEvent::Resumed);
    UseIt(app, "Moon");
    EXPECT_TRUE(States::IsSounds()) << "a change lasts for the run";
    app.Quit();
    ExpectOneWarning(warnings);

    Mend(*data);
    Mend(*cache);
    EXPECT_EQ(ReadText(preferences), saved) << "what was saved before is kept whole";
    app.Restart();
    UseIt(app);
    app.Quit();
    data.reset();
    cache.reset();
}

TEST_P(UnwritableData, AMovieAndASceneOpenAndCloseAndWhatWasSavedIsKept) {
    std::optional<MemoryFolder> data;
    AppDriver app({.prepare = [&](ScriptedHost& host) { data.emplace(host.services.folders.data, 4 << 20); }},
                  AppDriver::Opening::Orrery);
    if (!data->Mounted())
        GTEST_SKIP() << "mounting a file system needs root";
    TurnSoundOff(app);
    app.Quit();
    const fs::path preferences = app.Host().services.folders.data / "preferences.json";
    const std::string saved = ReadText(preferences).value();
    Spoil(*data);

    AllowUnloadedRules();
    const Warnings warnings;
    app.Restart();
    // Each opening saves the state on its way.
    for (int round = 0; round < 2; ++round)
        ASSERT_NO_FATAL_FAILURE(WatchShows(app, round ? "" : "unwritable_shows"));
    app.Send(Engine::AppEvent::Paused);
    app.Send(Engine::AppEvent::Resumed);
    UseIt(app, "Moon");
    app.Quit();
    ExpectOneWarning(warnings);

    Mend(*data);
    EXPECT_EQ(ReadText(preferences), saved) << "what was saved before is kept whole";
    app.Restart();
    EXPECT_FALSE(States::IsSounds());
    EXPECT_TRUE(InSolarSystem());
    app.Quit();
    data.reset();
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnwritableData, testing::Values(Unwritable::ReadOnly, Unwritable::Full),
                         [](const auto& kind) { return kind.param == Unwritable::ReadOnly ? "ReadOnly" : "Full"; });

// Killed at any moment ---------------------------------------------------------------------------------------------

/// Names the folders that the app of a child process shares with its parent, and the servers it uses.
constexpr const char* SHARED_HOME = "SKYLOOM_SHARED_HOME";
constexpr const char* SHARED_SERVERS = "SKYLOOM_SHARED_SERVERS";

DriverOptions SharedFolders(const fs::path& home, const std::string& servers) {
    return {.prepare = [=](ScriptedHost& host) {
        host.services.folders.data = home / "data";
        host.services.folders.cache = home / "cache";
        const auto parsed = nlohmann::json::parse(servers);
        for (const auto& [name, value] : parsed.items())
            host.services.settings.Set(name, value.get<std::string>());
    }};
}

/// In a child process of the tests below, the folders and servers its parent shares with it. Any error may be logged
/// on the way to the kill.
DriverOptions ParentsFolders() {
    const char* home = std::getenv(SHARED_HOME);
    const char* servers = std::getenv(SHARED_SERVERS);
    if (!home || !servers)
        throw std::runtime_error(std::string("run by a parent that sets ") + SHARED_HOME + " and " + SHARED_SERVERS);
    AllowErrors();
    return SharedFolders(home, servers);
}

/// Flies, changes a setting, saves a bookmark, downloads the questions and pauses, over and over, until it is killed.
/// Only a child process of the test below runs it.
TEST(DISABLED_Killed, KeepsBusy) {
    AppDriver app(ParentsFolders(), AppDriver::Opening::Orrery);
    for (int round = 0;; ++round) {
        UseIt(app, round % 2 ? "Saturn" : "Mars");
        FlipSounds(app);
        app.Scene().Views().SaveBookmark();
        fs::remove_all(app.Host().services.folders.cache / "FAQ");
        ReadQuestions(app);
        app.Send(Engine::AppEvent::Paused);
        app.Send(Engine::AppEvent::Resumed);
    }
}

/// What the child below writes to its log as it reaches each moment at which it is killed.
constexpr std::string_view MOMENTS[] = {"A movie plays", "A scene loads", "A scene is open"};

/// Watches a movie and opens a scene, and goes back, over and over, until it is killed. Only a child process of the
/// test below runs it.
TEST(DISABLED_Killed, WatchesMoviesAndScenes) {
    AppDriver app(ParentsFolders(), AppDriver::Opening::Orrery);
    const auto reached = [](std::string_view moment) {
        std::fprintf(stderr, "%.*s\n", int(moment.size()), moment.data());
    };
    for (int round = 0;; ++round) {
        ASSERT_NO_FATAL_FAILURE(Open(app, SHOWS[0]));
        reached(MOMENTS[0]);
        app.Wait(3);
        ASSERT_NO_FATAL_FAILURE(Leave(app, SHOWS[0]));
        app.Scene().Views().SaveBookmark();
        const std::string scene = round % 2 ? "Scene03" : "Scene01";
        Launcher::Show3dScene(scene);
        ASSERT_TRUE(app.StepUntil([] { return Engine::Scene::ActiveName() == Spacecraft::LOADER_SCENE; }));
        reached(MOMENTS[1]);
        ASSERT_TRUE(app.StepUntil([&] { return Showing(scene); }));
        reached(MOMENTS[2]);
        app.Wait(2);
        ASSERT_NO_FATAL_FAILURE(Leave(app, scene));
    }
}

/// The servers of a test server, as the child's settings.
std::string ServersOf(const Nginx& server) {
    Engine::Settings settings;
    server.Configure(settings);
    nlohmann::json servers;
    for (const std::string_view name : SERVERS)
        if (const std::string value = settings.Text("servers." + std::string(name)); !value.empty())
            servers["servers." + std::string(name)] = value;
    return servers.dump();
}

/// Runs one of the tests above in a child process, which writes its log to `log`.
pid_t StartBusyChild(const fs::path& home, const std::string& servers, const fs::path& log,
                     const std::string& test = "KeepsBusy") {
    const std::string self = fs::read_symlink("/proc/self/exe");
    const std::string homeVariable = std::string(SHARED_HOME) + "=" + home.string();
    const std::string serversVariable = std::string(SHARED_SERVERS) + "=" + servers;
    // Its own temporary folders stay inside the shared one, which the test removes.
    const std::string temporaryVariable = "TMPDIR=" + (home / "tmp").string();
    fs::create_directories(home / "tmp");
    std::vector<const char*> environment{homeVariable.c_str(), serversVariable.c_str(), temporaryVariable.c_str()};
    for (char** variable = environ; *variable; ++variable)
        if (!std::string_view(*variable).starts_with("TMPDIR="))
            environment.push_back(*variable);
    environment.push_back(nullptr);
    const std::string filter = "--gtest_filter=DISABLED_Killed." + test;
    const char* arguments[] = {self.c_str(), filter.c_str(), "--gtest_also_run_disabled_tests", nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t child = 0;
    const int status = posix_spawn(&child, self.c_str(), &actions, nullptr, const_cast<char* const*>(arguments),
                                   const_cast<char* const*>(environment.data()));
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(status, 0) << std::strerror(status);
    return child;
}

/// Kills the child and reaps it: false if it had ended by itself, or was not there.
bool Killed(pid_t child) {
    ::kill(child, SIGKILL);
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFSIGNALED(status);
}

/// Every file that the app replaced is whole: the old content or the new, never a part.
void ExpectWholeFiles(const fs::path& home) {
    const fs::path data = home / "data";
    EXPECT_FALSE(fs::exists(data / "preferences.json.damaged"));
    EXPECT_TRUE(nlohmann::json::parse(ReadText(data / "preferences.json").value_or(""), nullptr, false).is_object());
    for (const fs::path& file : {data / "RateState.json", home / "cache/FAQ/faq.json"}) {
        if (fs::exists(file)) {
            EXPECT_TRUE(nlohmann::json::parse(ReadText(file).value_or(""), nullptr, false).is_object()) << file;
        }
    }
    if (fs::exists(data / "bookmarks")) {
        for (const auto& entry : fs::directory_iterator(data / "bookmarks")) {
            // A kill during an atomic write leaves its scratch file, which nothing reads: each bookmark is read by
            // its own name.
            if (entry.path().extension() == ".tmp")
                continue;
            const std::string text = ReadText(entry.path()).value_or("");
            EXPECT_TRUE(SavedView::Parse(text.substr(text.find('\n') + 1))) << entry.path();
        }
    }
}

TEST(Killed, AtAnyMomentTheNextStartWorksAndKeepsWhatWasSaved) {
    const TemporaryFolder home;
    const Nginx server;
    const std::string servers = ServersOf(server);

    // What the user chose before any of this, which no later run changes.
    {
        AppDriver app(SharedFolders(home.Path(), servers), AppDriver::Opening::Orrery);
        app.TapControl("MenuButton");
        app.Wait(SLIDE);
        app.TapText("True scale");
        app.Settle();
        ASSERT_FALSE(States::IsOrreryMode());
    }

    // Seeded, so that a failure can be repeated; from the start-up to well into the rounds.
    Engine::Random random(13);
    for (int kill = 0; kill < 8; ++kill) {
        const int milliseconds = random.Range(100, 9000);
        SCOPED_TRACE("killed after " + std::to_string(milliseconds) + " ms");
        const pid_t child = StartBusyChild(home.Path(), servers, home / "child.log");
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        EXPECT_TRUE(Killed(child)) << "the child ended by itself:\n" << ReadText(home / "child.log").value_or("");
        ExpectWholeFiles(home.Path());
    }
    // On a slow or busy machine the start-up alone may outlast every kill above: the last child is killed only once
    // it has done a round, whenever that is.
    {
        SCOPED_TRACE("killed after its first round");
        const pid_t child = StartBusyChild(home.Path(), servers, home / "child.log");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
        while (!fs::exists(home / "data/bookmarks/bookmark001.txt") && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_TRUE(Killed(child)) << "the child ended by itself:\n" << ReadText(home / "child.log").value_or("");
        ExpectWholeFiles(home.Path());
    }

    EXPECT_TRUE(fs::exists(home / "data/bookmarks/bookmark001.txt")) << "no child did a round";
    AppDriver app(SharedFolders(home.Path(), servers), AppDriver::Opening::Orrery);
    EXPECT_FALSE(States::IsOrreryMode());
    UseIt(app);
    ReadQuestions(app, "killed_then_started");
}

/// Waits for the child to write `line` to its log; false if it ends or takes too long.
bool WaitForLine(pid_t child, const fs::path& log, std::string_view line) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (std::chrono::steady_clock::now() < deadline) {
        if (ReadText(log).value_or("").find(std::string(line) + "\n") != std::string::npos)
            return true;
        if (waitpid(child, nullptr, WNOHANG) == child)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(Killed, WhileAMoviePlaysOrASceneLoadsOrIsOpenTheNextStartIsWholeAndInTheSolarSystem) {
    const TemporaryFolder home;
    const Nginx server;
    const std::string servers = ServersOf(server);
    {
        AppDriver app(SharedFolders(home.Path(), servers), AppDriver::Opening::Orrery);
        TurnSoundOff(app);
    }

    // Seeded, so that a failure can be repeated: each moment, then a little later, while the bundle still loads or
    // the state is being saved.
    Engine::Random random(23);
    for (int kill = 0; kill < 6; ++kill) {
        const std::string_view moment = MOMENTS[kill % std::size(MOMENTS)];
        const int milliseconds = random.Range(0, kill < 3 ? 50 : 1500);
        SCOPED_TRACE(std::string(moment) + ", killed " + std::to_string(milliseconds) + " ms later");
        const fs::path log = home / ("child" + std::to_string(kill) + ".log");
        const pid_t child = StartBusyChild(home.Path(), servers, log, "WatchesMoviesAndScenes");
        const bool reached = WaitForLine(child, log, moment);
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        ASSERT_TRUE(Killed(child) && reached) << "the child never got there:\n" << ReadText(log).value_or("");
        ExpectWholeFiles(home.Path());
    }

    AppDriver app(SharedFolders(home.Path(), servers), AppDriver::Opening::Orrery);
    EXPECT_TRUE(InSolarSystem()) << "the app opened in " << Engine::Scene::ActiveName();
    EXPECT_FALSE(States::IsSounds()) << "what was saved before the kills is kept";
    EXPECT_EQ(States::GetDisplayMode(), States::DisplayMode::Plain);
    EXPECT_TRUE(fs::exists(home / "data/bookmarks/bookmark001.txt"));
    UseIt(app);
    WatchShows(app, "killed_in_shows_then_started");
}

} // namespace
} // namespace Orvane::Skyloom
