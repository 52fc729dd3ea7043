// Every movie and spacecraft scene of the shelf has all of its pieces, and nothing is offered, baked or sold that the
// shelf lacks. A failure names the row and the piece.
#include "core/utils/file_utils.h"
#include "engine/base/strings.h"
#include "engine/scene/scene.h"
#include "movies/catalogue/movie_provider.h"
#include "movies/catalogue/shelf.h"
#include "movies/player/movie_scenes.h"
#include "movies/scripts/all_scripts.h"
#include "movies/spacecraft/scene_provider.h"
#include "movies/spacecraft/scenes_manager.h"
#include "movies/texts/movie_text_file.h"
#include "support/basics/runs.h"
#include "support/basics/test_paths.h"
#include "support/engine/engine_driver.h"
#include "ui/templates/toolkit_templates.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

namespace Orvane::Skyloom {
namespace {

namespace fs = std::filesystem;
using Names = std::set<std::string>;

/// The keys of a packaged strings table.
Names KeysOf(const fs::path& table) {
    // A table that can't be opened reads as no lines, so the result is an empty set rather than an
    // error, and the tests then report the keys they look for in it as missing.
    std::ifstream file(table);
    Names keys;
    // The key is what stands between the quotes at the very start of a line, before an equals
    // sign: "Scene00_object" = "..." gives Scene00_object. Indented lines, comments and blank
    // lines don't match and are skipped.
    const std::regex entry(R"re(^"([^"]+)"\s*=)re");
    std::smatch match;
    for (std::string line; std::getline(file, line);)
        if (std::regex_search(line, match, entry))
            keys.insert(match[1]);
    return keys;
}

/// The names under a folder that start with `prefix`, without their endings.
Names StemsUnder(const fs::path& folder, std::string_view prefix, bool folders = false) {
    // `folders` picks one kind of entry: false takes what isn't a folder, true takes folders
    // alone. A folder that doesn't exist gives an empty set, because iterating over it would
    // throw. Only the last ending is cut off, and two files that differ just in their ending count
    // as one name.
    Names stems;
    if (fs::is_directory(folder))
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.is_directory() == folders && entry.path().filename().string().starts_with(prefix))
                stems.insert(entry.path().stem().string());
    return stems;
}

// Works for rows of either kind, since it needs only an `id` that a string can be built from.
// Repeated ids fold into one.
template <class Rows>
Names IdsOf(const Rows& rows) {
    Names ids;
    for (const auto& row : rows)
        ids.emplace(row.id);
    return ids;
}

// Gathers what is missing instead of stopping at the first gap, so one run names each absent
// piece. GoogleTest builds a new fixture for each test, so the list starts empty; a test that
// calls Need must end by expecting it to be empty, as Need itself fails nothing.
class Shelf : public testing::Test {
protected:
    Shelf() {
        // The members are built before this body runs, so the engine driver is already up. The
        // scenes must be registered here, before a test asks whether one exists.
        Interface::StartToolkit();
        Movies::RegisterMovies();
        Spacecraft::RegisterScenes();
    }

    /// Adds "<id>: <piece> (<where>)" to the missing pieces unless `there`.
    void Need(std::string_view id, bool there, std::string_view piece, const std::string& where) {
        // For example, "Scene00: store title ("Scene00" in en_store.strings)". `where` tells the
        // maintainer which table, file or list to extend.
        if (!there)
            missing.push_back(fmt::format("{}: {} ({})", id, piece, where));
    }
    // The path is relative to the data folder, with its ending included.
    bool Packaged(const std::string& path) const { return fs::exists(data / path); }

    // Members are initialised in the order they are declared: the driver comes first, and `data`
    // must stay above the four tables, which are read from paths built on it.
    Testing::EngineDriver driver{{.graphics = false, .makeRun = Testing::Runs::Movies}};
    const fs::path data = Testing::DataDir(), source = Testing::SourceDir();
    const Names store = KeysOf(data / "streaming/Localization/en_store.strings");
    const Names names = KeysOf(data / "streaming/Localization/en_name.strings");
    const Names info = KeysOf(data / "streaming/Localization/en_info.strings");
    const Names words = KeysOf(data / "streaming/Localization/en_movies.strings");
    std::vector<std::string> missing;
};

// Takes the rows one at a time and notes each absent piece through Need, so a movie with several
// gaps shows them together. Source pieces are sought in the source tree, packaged ones in the data
// folder.
TEST_F(Shelf, EveryMovieHasItsScriptStageTextsVoiceAndIcon) {
    for (const MovieRow& row : MOVIE_ROWS) {
        const std::string id(row.id);
        Need(id, Movies::ScriptTracksOf(id) != nullptr, "script", "ALL_SCRIPTS in movies/scripts/all_scripts.h");
        Need(id, fs::exists(source / "assets/source/movies" / id / "stage.json"), "stage source",
             "assets/source/movies/" + id + "/stage.json");
        Need(id, fs::exists(source / "assets/source/movies" / id / "movie.json"), "manifest",
             "assets/source/movies/" + id + "/movie.json");
        const bool baked = Packaged("resources/Movies/" + id + ".json");
        Need(id, baked, "baked stage", "resources/Movies/" + id + ".json");
        // A movie with no baked stage is never registered, so its scene is missing only when its stage is there.
        if (baked)
            Need(id, Engine::Scene::Exists(id), "scene", "MOVIES in movies/player/movie_scenes.cpp");
        for (const std::string& table : {id + "Titles", id + "Subtitles"})
            Need(id, Packaged("resources/MovieTexts/" + table + ".txt"), "texts",
                 "resources/MovieTexts/" + table + ".txt");
        // Every key that its cues and its stage's labels name has its words.
        Names keys;
        // A table that isn't packaged was noted just above, so it is skipped here rather than
        // read. The set keeps a key used by several cues from being reported more than once.
        for (const std::string& table : {id + "Titles", id + "Subtitles"})
            if (Packaged("resources/MovieTexts/" + table + ".txt"))
                for (const Movies::MovieCue& cue :
                     Movies::ReadMovieTexts(Utils::ReadAllText(data / "resources/MovieTexts" / (table + ".txt"))))
                    keys.insert(cue.key);
        const fs::path stage = source / "assets/source/movies" / id / "stage.json";
        if (fs::exists(stage)) {
            // The stage is searched as plain text, not parsed, so a label is found however deep in
            // the JSON it lies.
            const std::string text = Utils::ReadAllText(stage);
            // Matches a whole quoted string that starts with the upper-cased id: for an id Movie7,
            // "MOVIE7_LABEL_SUN" gives the key MOVIE7_LABEL_SUN without its quotes. The id enters
            // the pattern unescaped, so it must hold no characters that are special in a regex.
            const std::regex label("\"(" + Engine::Strings::ToUpperAscii(id) + "_LABEL_[A-Z0-9_]+)\"");
            // The iterator refers to `text` and `label` without owning them, so both have to be
            // named variables that outlive the loop.
            for (std::sregex_iterator match(text.begin(), text.end(), label), end; match != end; ++match)
                keys.insert((*match)[1]);
        }
        for (const std::string& key : keys)
            Need(id, words.contains(key), "words", "\"" + key + "\" in en_movies.strings");
        Need(id, store.contains(id), "store title", "\"" + id + "\" in en_store.strings");
        Need(id, store.contains(id + "_keywords"), "search keywords", "\"" + id + "_keywords\" in en_store.strings");
        // The voice file is named by the row's own `voice`, not by the id.
        Need(id, Packaged("resources/Voice/" + std::string(row.voice) + ".ogg"), "voice",
             "resources/Voice/" + std::string(row.voice) + ".ogg");
        // Both sizes are needed: the plain icon and the one with the @2x suffix.
        for (const std::string& icon : {id, id + "@2x"})
            Need(id, Packaged("resources/Textures/Interface/Movies/" + icon + ".png"), "icon",
                 "resources/Textures/Interface/Movies/" + icon + ".png");
    }
    EXPECT_THAT(missing, testing::IsEmpty());
}

TEST_F(Shelf, EverySceneHasItsStagePackStoreEntryTextsAndIcon) {
    // Taking the versions with `at` throws when the store file has none, which ends the test as a
    // failure. `auto` copies them, so they outlive the parsed document.
    const auto versions =
        nlohmann::json::parse(Utils::ReadAllText(source / "assets/streaming/Store/TuneStore_android.json"))
            .at("versions");
    for (const SceneRow& row : SCENE_ROWS) {
        const std::string id(row.id);
        Need(id, Engine::Scene::Exists(id), "scene", "RegisterScenes in movies/spacecraft/scenes_manager.cpp");
        Need(id, Packaged("streaming/Packs/" + id + ".engine3d"), "stage", "streaming/Packs/" + id + ".engine3d");
        Need(id, versions.contains(id), "store entry", "\"" + id + "\" in TuneStore_android.json's versions");
        // Indexing a const JSON object with an absent key is undefined, so the pack is looked for
        // only when the store has an entry. The version is part of the path: Scene00 at version 3
        // needs server/packs/Scene00/Android/3/Scene00.engine3d.
        if (versions.contains(id)) {
            const std::string pack =
                fmt::format("server/packs/{0}/Android/{1}/{0}.engine3d", id, versions[id].get<int>());
            Need(id, Packaged(pack), "pack", pack + ", from SCENE_PACKS in tools/bake/server/packs.cpp");
        }
        Need(id, store.contains(id), "store title", "\"" + id + "\" in en_store.strings");
        Need(id, store.contains(id + "_detail_desc"), "description", "\"" + id + "_detail_desc\" in en_store.strings");
        Need(id, names.contains(id + "_object"), "craft's name", "\"" + id + "_object\" in en_name.strings");
        // Info pages are keyed in lower case, so Scene00 has its page under info_scene00.
        const std::string page = "info_" + Engine::Strings::ToLowerAscii(id);
        Need(id, info.contains(page), "info page", "\"" + page + "\" in en_info.strings");
        for (const std::string& icon : {id, id + "@2x"})
            Need(id, Packaged("resources/Textures/Interface/Scenes/" + icon + ".png"), "icon",
                 "resources/Textures/Interface/Scenes/" + icon + ".png");
    }
    EXPECT_THAT(missing, testing::IsEmpty());
}

// A movie or a scene that is written, baked, scripted or sold without its row would never be offered.
TEST_F(Shelf, NothingIsMadeThatTheShelfLacks) {
    // The sets are compared for equality, so a name too many and a name too few both fail, and the
    // matcher prints which names differ.
    const Names movies = IdsOf(MOVIE_ROWS), scenes = IdsOf(SCENE_ROWS);
    // Each source movie is a folder of its own, hence `true`; baked stages, by contrast, are files
    // directly in theirs.
    EXPECT_THAT(StemsUnder(source / "assets/source/movies", "Movie", true), testing::ContainerEq(movies));
    Names baked = StemsUnder(data / "resources/Movies", "Movie");
    EXPECT_THAT(baked, testing::ContainerEq(movies));
    Names scripted;
    for (const Movies::ScriptTracks* tracks : Movies::ALL_SCRIPTS)
        scripted.emplace(tracks->movie);
    EXPECT_THAT(scripted, testing::ContainerEq(movies));

    EXPECT_THAT(StemsUnder(data / "server/packs", "Scene", true), testing::ContainerEq(scenes));
    EXPECT_THAT(StemsUnder(data / "streaming/Packs", "Scene"), testing::ContainerEq(scenes));
    const auto tuneStore =
        nlohmann::json::parse(Utils::ReadAllText(source / "assets/streaming/Store/TuneStore_android.json"));
    // Only keys that start with "Scene" are compared, so other entries in the store's versions
    // don't count against the shelf.
    Names sold;
    for (const auto& [key, version] : tuneStore.at("versions").items())
        if (key.starts_with("Scene"))
            sold.insert(key);
    EXPECT_THAT(sold, testing::ContainerEq(scenes));

    // The catalogues are the rows.
    const Movies::MovieProvider offered;
    // Movie numbers start at 1 and rows at 0, so number 1 is row 0. Using `at` makes a catalogue
    // longer than the rows throw instead of reading past them.
    for (int number = 1; number <= offered.movieCount; ++number)
        EXPECT_EQ(offered.GetMovieItem(number)->movieStringID, MOVIE_ROWS.at(std::size_t(number - 1)).id);
    EXPECT_EQ(offered.GetMovieItem(offered.movieCount + 1), nullptr);
    const Spacecraft::SceneProvider catalogue;
    // An assertion that ends the test, because the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(catalogue.sceneItems().size(), SCENE_ROWS.size());
    for (std::size_t index = 0; index < SCENE_ROWS.size(); ++index) {
        EXPECT_EQ(catalogue.sceneItems()[index].sceneStringID, SCENE_ROWS[index].id);
        EXPECT_TRUE(Spacecraft::SceneProvider::IsSceneId(SCENE_ROWS[index].id));
    }
    // The id just after the last one, padded to two digits: with 8 rows numbered from Scene00 to
    // Scene07 it is Scene08. It has the right form but no row, so it must be refused.
    EXPECT_FALSE(Spacecraft::SceneProvider::IsSceneId(fmt::format("Scene{:02}", SCENE_ROWS.size())));
}

} // namespace
} // namespace Orvane::Skyloom
