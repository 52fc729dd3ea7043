/*
 * Runs the movie list and the search index against a small set of packaged files written for the
 * test, once per pixel scale. The fixture's driver is given a hook that writes string tables and
 * one icon, and the tests then build a provider that reads titles and icons from them. The search
 * test passes the provider's items on to the index and queries it by title and keyword.
 */
#include "core/utils/file_utils.h"
#include "engine/graphics/texture.h"
#include "engine/resources/image.h"
#include "movies/catalogue/movie_provider.h"
#include "movies/catalogue/shelf.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"
#include "views/search/search_provider.h"

#include <gmock/gmock.h>

using namespace Orvane::Skyloom;
using Movies::MovieProvider;
using testing::ElementsAre;

namespace {

// The keyword list has an empty item between two commas and a %Spin% reference, which the main
// table resolves to "turning". Movie03 has a title but no keywords.
constexpr std::string_view STORE = R"(
"Movie02" = "Day and night";
"Movie02_keywords" = "rotation, , %Spin%, sunrise and sunset";
"Movie03" = "Seasons";
)";

/// Packaged data of the test's own: the two tables, and a sharp icon for the third movie only.
class MovieCatalogue : public testing::TestWithParam<int> {
protected:
    static void Prepare(Testing::ScriptedHost& host) {
        const auto packaged = host.home / "packaged";
        host.services.folders.packaged = packaged;
        Orvane::Utils::WriteAllText(packaged / "streaming/Localization/en_store.strings", STORE);
        Orvane::Utils::WriteAllText(packaged / "streaming/Localization/en_main.strings", R"("Spin" = "turning";)");
        const Engine::Bytes icon = Engine::Image::Filled(8, 8, {255, 255, 255, 255}).EncodePng();
        Orvane::Utils::WriteAllText(packaged / "resources/Textures/Interface/Movies/Movie03@2x.png",
                                    std::string(icon.begin(), icon.end()));
    }

    /// A screen of that pixel scale.
    Testing::EngineDriver driver{{.width = 1280 * GetParam(),
                                  .height = 720 * GetParam(),
                                  .dpi = 96.0f * float(GetParam()),
                                  .prepare = Prepare,
                                  .makeRun = Testing::Runs::Movies}};
};

// Runs a query and returns the ids of its hits in row order, so an ElementsAre check also fails on
// extra or repeated rows. The index keeps the results of the latest query afterwards.
std::vector<std::string> Found(SearchProvider& index, std::string_view text) {
    index.UpdateSearchResults(text);
    std::vector<std::string> ids;
    for (int row = 0; row < index.GetItemsCount(SearchProvider::NO_TAB); ++row)
        ids.push_back(index.GetSearchEntry(SearchProvider::NO_TAB, row).original);
    return ids;
}

} // namespace

// Scale 1 gives 1280x720 at 96 dpi, scale 2 gives 2560x1440 at 192 dpi.
INSTANTIATE_TEST_SUITE_P(PixelScales, MovieCatalogue, testing::Values(1, 2));

TEST_P(MovieCatalogue, OneEntryForEachRowAfterAFirstThatIsNeverOffered) {
    const MovieProvider movies;
    const int last = int(MOVIE_ROWS.size());
    // Must be an ASSERT: the next line dereferences this item.
    ASSERT_NE(movies.GetMovieItem(0), nullptr);
    EXPECT_EQ(movies.GetMovieItem(0)->movieStringID, "Movie00");
    EXPECT_EQ(movies.GetMovieItem(8)->movieStringID, "Movie08");
    // Item 0 comes on top of the rows, so the number of rows is itself the last valid index.
    EXPECT_EQ(movies.GetMovieItem(last)->movieID, last);
    EXPECT_EQ(movies.GetMovieItem(last + 1), nullptr);
    EXPECT_EQ(movies.GetMovieItem(-1), nullptr);

    EXPECT_EQ(movies.GetMovieItem(2)->movieTitle, "Day and night");
    EXPECT_EQ(movies.GetMovieItem(4)->movieTitle, "Movie04") << "the id while untranslated";
    // Only the sharp icon exists, which a screen of pixel scale 2 takes.
    EXPECT_EQ(movies.GetMovieItem(3)->movieIcon != nullptr, GetParam() >= 2);
    EXPECT_EQ(movies.GetMovieItem(2)->movieIcon, nullptr);
}

TEST_P(MovieCatalogue, AMovieIsFoundByItsTitleAndItsKeywords) {
    const MovieProvider movies;
    SearchProvider index;
    index.Init();
    // At scale 1 both icons are null here, so entries are also added without one.
    for (const int number : {2, 3})
        index.AddMovie(movies.GetMovieItem(number)->movieStringID, movies.GetMovieItem(number)->movieTitle,
                       movies.GetMovieItem(number)->movieIcon);
    EXPECT_THAT(Found(index, "day"), ElementsAre("Movie02"));
    EXPECT_THAT(Found(index, "sunset"), ElementsAre("Movie02"));
    EXPECT_THAT(Found(index, "turn"), ElementsAre("Movie02")) << "a %key% keyword in the user's language";
    EXPECT_THAT(Found(index, "spin"), testing::IsEmpty());
    EXPECT_THAT(Found(index, "movie"), testing::IsEmpty()) << "no keywords: the title alone";
    EXPECT_THAT(Found(index, "seas"), ElementsAre("Movie03"));

    // Row 0 belongs to the "seas" query just above; another search in between would change it.
    const SearchEntry& movie = index.GetSearchEntry(SearchProvider::NO_TAB, 0);
    EXPECT_EQ(movie.tabIndex, SearchViewCategory::Movies);
    EXPECT_EQ(movie.displayName, "Seasons");
}
