/*
 * Checks the pages, facts and item lists that the shared info provider builds for an object. The
 * InfoContent fixture starts an engine without graphics, writes templates and string tables into a
 * folder of the host, and a test then hands over an object with SetInfoObject and reads back what
 * its tag, parent and fact identifiers select. The provider refers to the object rather than
 * owning it, so changed, destroyed and absent objects have their own tests. The tests after those
 * cover picture sizes per screen shape, grid rows and article links.
 */
#include "core/utils/file_utils.h"
#include "engine/base/handle.h"
#include "online/network/paths.h"
#include "scene/bodies/i_info_object.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"
#include "views/info/gallery_v_list.h"
#include "views/info/info_provider.h"

#include <gmock/gmock.h>

namespace Orvane::Skyloom {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The tag stays public and changeable, so that a test can rename the object after the provider has
// been given its address.
class FakeObject final : public IInfoObject {
public:
    explicit FakeObject(std::string tag) : tag(std::move(tag)) {}

    std::string ObjectTag() const override { return tag; }
    std::string GalleryTag() const override { return tag; }
    std::string Title() const override { return "Title of " + tag; }
    std::string ParentName() const override { return "Jupiter"; }
    // The order matters: an object's own facts come before the shared ones, so Io gives "one",
    // "two" and then "moons".
    std::vector<std::string> GetFactsIdentifiers() const override { return {tag, "Moons"}; }
    std::string GetFiguresKind() const override { return {}; }
    // With no value from the object itself, the figures come from the packaged tables.
    std::optional<std::string> GetValueForKey(std::string_view) const override { return std::nullopt; }
    bool AtlasAvailability() const override { return false; }

    std::string tag;
};

/// A run without graphics whose packaged data is only the tables and templates below.
class InfoContent : public testing::Test {
protected:
    InfoContent() {
        // The list names the templates one to a line, relative to the HTML folder; a template
        // added below needs its line here too.
        Package("streaming/html.txt",
                "template_iphone.css\nInfo/geninfo.html\nInfo/figures.html\nInfo/interior.html\n");
        Package("streaming/HTML/template_iphone.css", "");
        Package("streaming/HTML/Info/geninfo.html", "<link href='%CSS_TAG%.css'>[%INFO_TAG%]");
        Package("streaming/HTML/Info/figures.html", "<link href='%CSS_TAG%.css'><table>%TABLE_BODY%</table>");
        Package("streaming/HTML/Info/interior.html", "<link href='%CSS_TAG%.css'>(%INTERIOR_TAG%)");
        // Io has no interior entry while Europa has an empty one, so both ways of having no
        // interior are covered. The values hold plain spaces; the no-break spaces expected in the
        // figures are put in by the provider.
        Package("streaming/Localization/en_info.strings", R"(
            "info_Io" = "<p>Volcanoes</p>"; "info_Europa" = "<p>Ice</p>"; "internal_Europa" = "";
            "MASS_TAG_VALUE_Io" = "8.9 × 10²² kg"; "MASS_TAG_VALUE_Europa" = "4.8 × 10²² kg";
            "AVERAGE_DISTANCE_FROM_PARENT_TAG_VALUE_Io" = "421,700 km (0.003 AU) on average"; "CONSTELLATION_TAG_VALUE_Io" = "const_Ori";)");
        // The constellation has no name here, so its row shows the key itself as the label.
        Package("streaming/Localization/en_infotags.strings", R"(
            "MASS_TAG_NAME" = "Mass"; "AVERAGE_DISTANCE_FROM_JUPITER_TAG_NAME" = "From Jupiter";)");
        // Io's numbering lacks 03, so 04 is never reached. Europa has no facts of its own.
        Package("streaming/Localization/en_facts.strings", R"(
            "fact_Io_01" = "one"; "fact_Io_02" = "two"; "fact_Io_04" = "four, after a gap";
            "fact_Moons_01" = "moons";)");
        // The article's address ends in a bracket followed by a quote, which would close a raw
        // string without a delimiter; hence the dashes.
        Package("streaming/Localization/en_main.strings", R"--(
            "const_Ori" = "Orion"; "wiki_Io" = "https://en.wikipedia.org/wiki/Io_(moon)";)--");
        Package("streaming/Localization/en_infoview.strings", R"("InfoAccordionWidget1" = "Figures";)");
    }
    void Package(const std::string& path, std::string_view content) {
        Utils::WriteAllText(driver.Host().services.folders.packaged / path, content);
    }

    // Declared before the provider reference and built before the constructor's body runs, because
    // Package writes through this driver's host.
    Testing::EngineDriver driver{
        {.graphics = false,
         .prepare = [](Testing::ScriptedHost& host) { host.services.folders.packaged = host.home / "packaged"; },
         .makeRun = Testing::Runs::Views}};
    InfoProvider& provider = InfoProvider::Instance();
};

TEST_F(InfoContent, BuildsThePagesFactsAndItemsOfAnObject) {
    const FakeObject io("Io");
    provider.SetInfoObject(&io);
    // Both placeholders are filled: the style sheet's name without its extension, and the object's
    // text from the info table.
    EXPECT_EQ(provider.generalInfoBody(), "<link href='template_iphone.css'>[<p>Volcanoes</p>]");
    // The row class alternates with the row's index, so three rows give tr0, tr1, tr0.
    EXPECT_EQ(provider.figuresBody(),
              "<link href='template_iphone.css'><table>"
              "<tr class=\"tr0\"><td class=\"td1\">Mass</td><td class=\"td2\">8.9\u00a0× 10²² kg</td></tr>"
              "<tr class=\"tr1\"><td class=\"td1\">From Jupiter</td><td class=\"td2\">421,700\u00a0km (0.003\u00a0AU) "
              "on average</td></tr>"
              R"(<tr class="tr0"><td class="td1">CONSTELLATION_TAG_NAME</td><td class="td2">Orion</td></tr>)"
              "</table>")
        << "in the table's order, the parent in the label's key, the constellation translated, and a number kept on "
           "the line of its unit";
    // A missing text gives an empty page, not the template with nothing between its brackets.
    EXPECT_THAT(provider.interiorBody(), IsEmpty());
    EXPECT_THAT(provider.Facts(), ElementsAre("one", "two", "moons")) << "a gap ends an object's facts";
    EXPECT_EQ(provider.wikiUrlString(), "https://en.wikipedia.org/wiki/Io_(moon)");
    EXPECT_THAT(provider.AvailableItems(), ElementsAre("Object", "GenInfo", "Figures", "Wiki"));
    EXPECT_EQ(provider.Title(), "Title of Io");
    EXPECT_EQ(provider.LocalizeItem("MenuFigures"), "Figures");

    driver.Host().system.reachability = Engine::NetworkReachability::NotReachable;
    const FakeObject europa("Europa");
    provider.SetInfoObject(&europa);
    EXPECT_THAT(provider.AvailableItems(), ElementsAre("Object", "GenInfo", "Figures"))
        << "an empty interior counts as none, and no article is offered without a network";
}

// The scene shows every star it is asked for in one of two reused bodies.
TEST_F(InfoContent, AReusedBodyWithANewTagGetsItsOwnPages) {
    // One address serves for two tags, so a provider that compared pointers alone would go on
    // showing Io's pages.
    FakeObject star("Io");
    provider.SetInfoObject(&star);
    star.tag = "Europa";
    provider.SetInfoObject(&star);
    EXPECT_THAT(provider.generalInfoBody(), HasSubstr("Ice"));
    EXPECT_THAT(provider.Facts(), ElementsAre("moons"));
}

/// Like the scene's bodies and a spacecraft scene's subject, which go with their scene.
class SceneObjectLike final : public Engine::Tracked, public IInfoObject {
public:
    std::string ObjectTag() const override { return "Io"; }
    std::string GalleryTag() const override { return "Io"; }
    std::string Title() const override { return "Title of Io"; }
    std::string ParentName() const override { return "Jupiter"; }
    std::vector<std::string> GetFactsIdentifiers() const override { return {"Io"}; }
    std::string GetFiguresKind() const override { return {}; }
    std::optional<std::string> GetValueForKey(std::string_view) const override { return std::nullopt; }
    // True here, so that the Atlas item can be seen to go from available to unavailable when the
    // object is destroyed.
    bool AtlasAvailability() const override { return true; }
};

// The provider outlives the scenes: an answer from the gallery that comes after the object's scene has gone, as it
// may on a slow network once the user has left a spacecraft scene, finds no object rather than a destroyed one.
TEST_F(InfoContent, AnObjectThatHasGoneIsNoLongerDescribed) {
    auto io = std::make_unique<SceneObjectLike>();
    provider.SetInfoObject(io.get());
    ASSERT_EQ(provider.InfoObject(), io.get());
    EXPECT_TRUE(provider.IsInfoItemAvailable("Atlas"));
    // The object is destroyed without telling the provider, which has to notice by itself that its
    // subject has gone.
    io.reset();
    EXPECT_EQ(provider.InfoObject(), nullptr);
    EXPECT_EQ(provider.Title(), "Info");
    EXPECT_FALSE(provider.IsInfoItemAvailable("Atlas"));
    EXPECT_THAT(provider.galleryDescription(), IsEmpty());
    // A lost object must not block the next one.
    const FakeObject europa("Europa");
    provider.SetInfoObject(&europa);
    EXPECT_EQ(provider.Title(), "Title of Europa");
}

// An object is set first, so that clearing has something to clear: pages left over from Io would
// show up here.
TEST_F(InfoContent, WithoutAnObjectEverythingIsEmpty) {
    const FakeObject io("Io");
    provider.SetInfoObject(&io);
    provider.SetInfoObject(nullptr);
    EXPECT_EQ(provider.Title(), "Info");
    EXPECT_THAT(provider.generalInfoBody(), IsEmpty());
    EXPECT_THAT(provider.Facts(), IsEmpty());
    EXPECT_THAT(provider.AvailableItems(), IsEmpty());
    // With no facts to draw from, GetFact returns this key instead of an empty string.
    EXPECT_EQ(provider.GetFact(), "FACTS_NOT_AVAILABLE");
}

TEST_F(InfoContent, RandomFactsFavourNeitherEnd) {
    const FakeObject io("Io");
    provider.SetInfoObject(&io);
    std::map<std::string, int> counts;
    // Of 4000 draws, 1000, 2000 and 1000 are expected. The tolerance of 200 is more than six
    // standard deviations, so chance alone hardly ever fails the test.
    constexpr double DRAWS = 4000, TOLERANCE = DRAWS / 20;
    for (int i = 0; i < int(DRAWS); ++i)
        ++counts[provider.GetFact()];
    // The first and the last are half as likely as the middle one.
    EXPECT_NEAR(counts["one"], DRAWS / 4, TOLERANCE);
    EXPECT_NEAR(counts["two"], DRAWS / 2, TOLERANCE);
    EXPECT_NEAR(counts["moons"], DRAWS / 4, TOLERANCE);
}

TEST(InfoScreens, PicturesFollowTheScreensProportions) {
    struct Case {
        int width, height, proportions;
        Engine::Vector2 thumb, image;
    };
    // The shapes are 4:3, 3:2 and 16:9. The last screen is upright, yet its sizes are still given
    // with the longer side first.
    for (const Case& c : {Case{1024, 768, 0, {210, 158}, {1024, 768}}, Case{960, 640, 1, {142, 94}, {960, 640}},
                          Case{720, 1280, 2, {168, 94}, {1136, 640}}}) {
        // The functions below are static and take no size, so each case needs a running engine
        // with its own screen.
        const Testing::EngineDriver driver(
            {.width = c.width, .height = c.height, .graphics = false, .makeRun = Testing::Runs::Views});
        EXPECT_EQ(InfoProvider::ScreenProportions(), c.proportions) << c.width << "x" << c.height;
        EXPECT_EQ(InfoProvider::ThumbSize(), c.thumb);
        EXPECT_EQ(InfoProvider::ImageSize(), c.image);
    }
}

TEST(InfoScreens, TheGridHasAtLeastOnePictureToARow) {
    // 700 / 210 is 3.33, and only whole pictures count. 100 / 210 would give none and is raised to
    // one; a picture width of zero must not be divided by.
    EXPECT_EQ(GalleryVList::PicsInRow(700, 210), 3);
    EXPECT_EQ(GalleryVList::PicsInRow(100, 210), 1);
    EXPECT_EQ(GalleryVList::PicsInRow(0, 0), 1);
}

TEST(InfoArticles, AHostOfTheSettingsTakesTheEncyclopediasPlace) {
    Testing::EngineDriver driver({.graphics = false, .makeRun = Testing::Runs::Views});
    const std::string article = "https://en.wikipedia.org/wiki/Io_(moon)";
    EXPECT_EQ(Paths::EncyclopediaURL(article), article);
    // The scheme and host are replaced and the path is kept; the setting's closing slash must not
    // be doubled before it.
    driver.Host().services.settings.Set("servers.encyclopedia", "http://127.0.0.1:8080/");
    EXPECT_EQ(Paths::EncyclopediaURL(article), "http://127.0.0.1:8080/wiki/Io_(moon)");
}

} // namespace
} // namespace Orvane::Skyloom
