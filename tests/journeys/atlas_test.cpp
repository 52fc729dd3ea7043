/*
 * Drives the atlas of named places through the whole app, as a user would: open a body's info
 * panel, go to its atlas page, search or browse, and pick a feature. Open must come first in tests
 * that use the page, because Type, Rows and Pick work on what it has opened. Label checks project
 * the labels' meshes to screen rectangles and compare these with each other, with the panel and
 * with the captured image. Later tests cover framing, phone and panel layouts, the label pool, and
 * the crater captions, which are separate from the atlas.
 */
#include "core/utils/pixel_scale.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"
#include "interface/skyloom_ui.h"
#include "scene/bodies/atlas/moon_craters.h"
#include "scene/bodies/atlas/poi_item_storage.h"
#include "scene/bodies/parts/body_surface.h"
#include "support/app/app_driver.h"
#include "support/basics/logged_errors.h"
#include "ui/builder.h"
#include "views/atlas/atlas_view.h"
#include "views/info/info_view.h"

#include <gtest/gtest.h>

namespace Orvane::Skyloom {
namespace {

using namespace Testing;
using Engine::Vector2;
using Engine::Vector3;

/// The atlas page of the info panel, beside the globe, opened through the body's label and the panel's menu.
class Atlas : public testing::Test {
protected:
    explicit Atlas(const DriverOptions& options = {}) : app(options) {}

    // Long enough for the slide between the categories and one category's features to finish, so
    // tests expect a shift of exactly 0 or 1 after it.
    static constexpr double SLIDE = 0.4;
    /// The turn to a feature, and the camera's move to frame it.
    static constexpr double TURN = 3;

    // Goes the user's way from the body to its atlas page, keeps a handle to the page for the
    // other helpers, and returns once the page has had a second to settle.
    AtlasView& Open(std::string_view body) {
        // A fixed date, so that the day side does not depend on the clock.
        app.SetDate(2460483);
        app.Visit(body);
        app.LookFromDaySide();
        app.Settle();
        app.Tap(app.Get<Interface::DynamicLabel>("BottomDynamicButton").RightButton());
        // Looked up anew on each call, because the panel may not be there in the first frames; the
        // wait below tests for that before asking whether it is open.
        const auto info = [] { return Testing::LiveInterface()->Panels().GetPanel<InfoView>(false); };
        EXPECT_TRUE(app.StepUntil([&] { return info() && info()->IsOpened(); }));
        EXPECT_EQ(app.Scene().CurrentState(), SceneState::InfoScreen);
        app.TapControl("MenuAtlas");
        app.Wait(InfoView::ANIMATION_DURATION * 2 + 0.1);
        if (InfoView::IsPhone()) {
            EXPECT_EQ(info()->State(), SliderState::CLOSED) << "the globe is in view, the page at the edge";
            app.TapControl("SlideButton");
            app.Wait(InfoView::ANIMATION_DURATION * 2 + 0.1);
            EXPECT_EQ(info()->State(), SliderState::OPENED);
        }
        _view = Engine::Handle(dynamic_cast<AtlasView*>(info()->AtlasView()));
        EXPECT_TRUE(_view && _view->Object().ActiveInHierarchy());
        // Records the index of the last feature chosen; it stays at -1 until then, which is how a
        // test tells that nothing was chosen.
        _view->FeatureChosen.Connect(*_view, [this](int feature) { chosen = feature; });
        app.Wait(1);
        return *_view;
    }
    // Replaces the field's text instead of adding to it, so an empty string clears the search and
    // brings the categories back. The two steps let the rows follow the text.
    void Type(const std::string& text) {
        app.TapControl("EditField");
        app.PressKey(Engine::Key::A, true);
        app.PressKey(Engine::Key::Backspace);
        app.Type(text);
        app.Step(2);
    }
    // Titles of the rows that the provider offers now: search results, one category's features, or
    // the categories. They come from the provider and not from the screen, so rows scrolled out of
    // sight are included.
    std::vector<std::string> Rows() {
        std::vector<std::string> titles;
        for (int i = 0; i < _view->Provider().GetItemsCount(0); ++i)
            titles.push_back(_view->Provider().GetAtlasItem(0, i).Title);
        return titles;
    }
    /// Picks a feature row, and checks that the globe has turned it to the camera and that its label lies on it.
    void Pick(std::string_view name, const std::string& picture) {
        // Taken before the tap, to be compared while the globe is still turning.
        const float height = _view->GetSize(true).y;
        app.TapText(name);
        app.Step(6);
        EXPECT_EQ(_view->GetSize(true).y, height) << "the page stays open while the globe turns";
        app.Wait(TURN);
        app.Settle();
        const Planet& body = *app.Scene().SelectedPlanet();
        const PlanetAtlas& atlas = *body.Atlas();
        // Still -1 if the tap reached no row. The assertion leaves only this helper, and keeps the
        // index below from being used.
        ASSERT_GE(chosen, 0);
        const Space::Planets::FeatureData& feature = atlas.GetFeatureDataByIndex(chosen);
        EXPECT_EQ(feature.name, name);
        EXPECT_EQ(atlas.SelectedIndex(), chosen);

        const Engine::SceneObject& globe = *body.SurfaceTransform();
        // The direction of the latitude and longitude serves as a point in the globe's own space,
        // which the transform carries through its turn, size and place.
        const Vector3 place = globe.TransformPoint(Space::Planets::SurfaceDirection(feature.lat, feature.lon));
        const Vector3 toCamera = (app.Rig().MainPosition - globe.Position()).Normalized();
        // A cosine of 0.95 allows the feature to stand about 18 degrees off the line to the
        // camera.
        EXPECT_GT(Vector3::Dot((place - globe.Position()).Normalized(), toCamera), 0.95f) << "faces the camera";

        const POIItem* label = atlas.Label(chosen);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->Object().ActiveInHierarchy());
        EXPECT_EQ(label->TextColor().a, 1);
        // Every other label in sight leaves the chosen one readable.
        const Engine::Rect chosenBox = OnScreenBox(*label);
        for (int i = 0; i < atlas.FeatureDataCount(); ++i) {
            const POIItem* other = atlas.Label(i);
            // Labels that are not made, hidden or almost faded out cannot disturb the chosen one.
            if (i == chosen || !other || !other->Object().ActiveInHierarchy() || other->TextColor().a < 0.1f)
                continue;
            EXPECT_FALSE(chosenBox.Overlaps(OnScreenBox(*other)))
                << atlas.GetFeatureDataByIndex(i).name << " is written over " << name;
        }

        const Vector2 feature2d = app.OnScreen(place);
        const Vector2 label2d = app.OnScreen(label->Object().TransformPoint(label->SphericalMesh().GetBounds().center));
        const Engine::Image image = app.Screenshot(picture);
        // The allowance grows with the text: 12 pixels for a small label, but 20 for one whose box
        // is 60 high.
        EXPECT_LT(Vector2::Distance(feature2d, label2d), std::max(12.0f, chosenBox.height / 3))
            << "the label is centred on its feature";
        EXPECT_LT(feature2d.x, image.width - 360) << "beside the page";
        // Letters are drawn there: the label is bright against the ground around it.
        float brightest = 0;
        // Looks at 31 spots along the line and keeps the brightest, since the centre itself may
        // fall between two letters.
        for (int dx = -30; dx <= 30; dx += 2)
            brightest = std::max(brightest, Brightness(image, feature2d + Vector2{float(dx), 0}, 1));
        EXPECT_GT(brightest, 0.8f);
        ExpectLabelsReadable(picture);
    }

    /// Every label in sight is written at a readable size, and none over another.
    /// Answers how many are in sight.
    int ExpectLabelsReadable(const std::string& view) {
        const PlanetAtlas& atlas = *app.Scene().SelectedPlanet()->Atlas();
        const float scale = Utils::PixelScale(1);
        std::vector<std::pair<std::string, Engine::Rect>> seen;
        // Beside the open info panel's page and bars, on a tablet; on a phone the page slides over the globe.
        const InfoView* info = Testing::LiveInterface()->Panels().GetPanel<InfoView>(false);
        // Without a panel to keep clear of, the area runs from -1e9 to 1e9 both ways, so the check
        // against it below cannot fail for a real label.
        const Engine::Rect free = info && info->IsOpened() && !InfoView::IsPhone()
                                      ? info->FreeArea()
                                      : Engine::Rect{-1e9f, -1e9f, 2e9f, 2e9f};
        for (int i = 0; i < atlas.FeatureDataCount(); ++i) {
            const POIItem* label = atlas.Label(i);
            if (!label || !label->Object().ActiveInHierarchy() || label->TextColor().a < 0.1f)
                continue;
            const Engine::Rect box = OnScreenBox(*label);
            const std::string& name = atlas.GetFeatureDataByIndex(i).name;
            // Across the middle of the line, which holds its ascent and descent.
            const float height = LineHeight(*label);
            // A tenth of slack on either side of the limits, which are scaled to the screen's
            // pixels.
            EXPECT_GE(height, PlanetAtlas::MIN_LABEL_HEIGHT * scale * 0.9f) << view << ": " << name;
            EXPECT_LE(height, PlanetAtlas::MAX_LABEL_HEIGHT * scale * 1.1f) << view << ": " << name;
            EXPECT_GT(label->TextColor().a, 0.9f) << view << ": " << name << " is written faint";
            // In its text's proportions, however near the limb.
            const float width = Vector2::Distance(app.OnScreen(label->Object().TransformPoint(label->loc[0])),
                                                  app.OnScreen(label->Object().TransformPoint(label->loc[2])));
            // The aspect is height over width: a label 20 high and 100 wide with an aspect of 0.2
            // gives 20 / 100 / 0.2 = 1.
            EXPECT_NEAR(height / width / label->TextAspect(), 1, 0.15f) << view << ": " << name << " is squashed";
            // With a little room to its neighbours.
            const float gap = 4 * scale;
            // Half the gap is added on each side: at scale 1 a box at 10 with width 50 becomes one
            // at 8 with width 54. The earlier boxes are not widened, so labels must stand 2 pixels
            // apart.
            const Engine::Rect room{box.x - gap / 2, box.y - gap / 2, box.width + gap, box.height + gap};
            // Comparing with the labels already seen meets each pair once.
            for (const auto& [other, otherBox] : seen)
                EXPECT_FALSE(room.Overlaps(otherBox)) << view << ": " << name << " is written against " << other;
            EXPECT_TRUE(box.x >= free.x && box.y >= free.y && box.XMax() <= free.XMax() && box.YMax() <= free.YMax())
                << view << ": " << name << " peeks out from under the info panel";
            seen.emplace_back(name, box);
        }
        return int(seen.size());
    }

    /// The height on the screen of the line that a label is written on, at its middle.
    float LineHeight(const POIItem& label) {
        const Space::Planets::FeatureData& feature = label.data;
        const float halfHeight = label.HalfHeightDegrees();
        // Two points on the feature's meridian, half the label's height below and above it: for
        // latitude 10 and a half height of 0.5, those at 9.5 and 10.5 degrees.
        const auto at = [&](float latitude) {
            return app.OnScreen(label.Object().TransformPoint(Space::Planets::SurfaceDirection(latitude, feature.lon)));
        };
        return Vector2::Distance(at(feature.lat - halfHeight), at(feature.lat + halfHeight));
    }

    /// Where a label's letters lie on the screen.
    Engine::Rect OnScreenBox(const POIItem& label) {
        // Starts inside out, so that the first vertex sets both corners. All vertices are
        // projected, as the corners of a text bent round a globe need not be its outermost points.
        Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
        for (const Vector3 vertex : label.SphericalMesh().Data().vertices) {
            const Vector2 point = app.OnScreen(label.Object().TransformPoint(vertex));
            low = {std::min(low.x, point.x), std::min(low.y, point.y)};
            high = {std::max(high.x, point.x), std::max(high.y, point.y)};
        }
        return Engine::Rect::MinMax(low.x, low.y, high.x, high.y);
    }

    AppDriver app;
    int chosen = -1;

private:
    Engine::Handle<AtlasView> _view;
};

TEST_F(Atlas, SearchFindsOlympusMonsAndTheGlobeTurnsToIt) {
    AtlasView& view = Open("Mars");
    app.Screenshot("atlas_mars_categories");
    EXPECT_TRUE(app.Shows("Mountains and volcanoes"));
    Type("MA");
    // A reference to the provider's own list, so it is checked before the next search changes it.
    const std::vector<int>& found = view.Provider().SearchResults();
    EXPECT_GT(found.size(), 5u);
    EXPECT_TRUE(std::ranges::is_sorted(found)) << "in the order of the feature table";
    for (const std::string& name : Rows())
        EXPECT_TRUE(name.starts_with("M") || name.find(" M") != std::string::npos) << name;
    // The dot is searched for as it is; read as a pattern it would match every name.
    Type(".");
    EXPECT_TRUE(Rows().empty());
    Type("olympus");
    EXPECT_EQ(Rows(), std::vector<std::string>{"Olympus Mons"});
    app.Screenshot("atlas_mars_search");
    Pick("Olympus Mons", "atlas_mars_olympus");
    EXPECT_TRUE(view.Object().ActiveSelf());
}

TEST_F(Atlas, TychoIsFoundInItsCategoryAfterASlide) {
    AtlasView& view = Open("Moon");
    app.ScrollToText(app.Get("CommonList"), "Craters");
    app.TapText("Craters");
    app.Step(4);
    // Four frames in, the page is between the categories at 0 and the category's features at 1.
    EXPECT_TRUE(view.IsProcessingAnimation());
    EXPECT_GT(view.Shift(), 0);
    EXPECT_LT(view.Shift(), 1);
    app.Screenshot("atlas_moon_sliding");
    app.Wait(SLIDE);
    EXPECT_EQ(view.Shift(), 1);
    // The list that has slid away is switched off, not just moved aside.
    EXPECT_FALSE(view.CommonList().Object().ActiveSelf());
    EXPECT_TRUE(app.Shows("Craters"));
    const std::vector<std::string> craters = Rows();
    const auto tycho = std::ranges::find(craters, "Tycho");
    ASSERT_NE(tycho, craters.end());
    EXPECT_GT(craters.size(), 200u);
    // A long way down and back: the rows that went by wait for reuse, five at most.
    view.ChildList().ScrollToPos(craters.size() * AtlasList::ROW_HEIGHT, true);
    app.Wait(2);
    // Rows lists the features in row order, so the distance from its start is the row number.
    view.ChildList().ScrollToItem(0, int(tycho - craters.begin()), true);
    app.Wait(2);
    EXPECT_LE(view.ChildList().CachedRows(false), AtlasList::MAX_CACHED_ROWS);
    EXPECT_EQ(view.ChildList().CachedRows(true), 0u);
    // Whole rows that fit, plus two for those cut off at the top and the bottom: a list 500 high
    // with rows of 60 would give 8 + 2 = 10.
    const std::size_t onScreen = std::size_t(view.ChildList().GetSize(true).y / AtlasList::ROW_HEIGHT) + 2;
    EXPECT_LE(view.ChildList().Object().Children().size(), onScreen + AtlasList::MAX_CACHED_ROWS + 1)
        << "rows and their clipping panel";
    app.Screenshot("atlas_moon_craters");
    Pick("Tycho", "atlas_moon_tycho");

    // The page's own back button, not the panel's.
    app.Tap(*Interface::Control::Of(view.Object().FindDescendant("BackButton")));
    app.Wait(SLIDE);
    EXPECT_EQ(view.Shift(), 0);
    EXPECT_TRUE(view.CommonList().Object().ActiveSelf());
    EXPECT_FALSE(view.ChildList().Object().ActiveSelf());

    // The info panel opens again on the body, with a category left open: the page is back at the categories.
    app.TapText("Craters");
    app.Wait(SLIDE);
    // Resets the page without a slide: two frames later it stands at the categories, with no group
    // and no search.
    view.Prepare();
    app.Step(2);
    EXPECT_EQ(view.Shift(), 0);
    EXPECT_EQ(view.Provider().CurrentGroup(), AtlasProvider::NO_GROUP);
    EXPECT_FALSE(view.Provider().IsSearching());
    EXPECT_TRUE(view.CommonList().Object().ActiveSelf());
    EXPECT_FALSE(view.ChildList().Object().ActiveSelf());
    EXPECT_TRUE(app.Shows("Bays and lakes"));
}

TEST_F(Atlas, RowsThatWentWithAChangeOfStateAreNeitherMadeNorChosen) {
    // Ten categories, the smallest with three features.
    AtlasView& view = Open("Venus");
    const PlanetAtlas& atlas = *app.Scene().SelectedPlanet()->Atlas();
    int smallest = 0;
    for (int category = 1; category < atlas.CategoriesCount(); ++category)
        if (atlas.GetItemsCountInCategory(category) < atlas.GetItemsCountInCategory(smallest))
            smallest = category;
    const int features = atlas.GetItemsCountInCategory(smallest);
    // The test needs a row number that exists among the categories but not among the features:
    // with ten and three, row 3 is the fourth category and one past the last feature.
    ASSERT_LT(features, atlas.CategoriesCount() - 1);

    // The common list slides away with the categories' rows, and one more of them comes into view meanwhile.
    view.OpenGroup(0, smallest);
    app.Step();
    view.CommonList().ScrollToPos(atlas.CategoriesCount() * AtlasList::ROW_HEIGHT, false);
    app.Step(2);
    // Row numbers start at 0, so this is the first row that the opened category does not have, and
    // the answer is no row at all.
    EXPECT_EQ(view.CommonList().CreateItem(0, features), nullptr);
    app.Wait(SLIDE);
    EXPECT_EQ(view.Shift(), 1);

    // A category of another body's atlas, which has no such category.
    view.Provider().SetCurrentGroup(atlas.CategoriesCount());
    EXPECT_EQ(view.Provider().GetItemsCount(0), 0);
    view.Provider().SelectItem(0, 0);
    app.Step(2);
    EXPECT_EQ(chosen, -1);
}

TEST_F(Atlas, MaxwellMontesOnVenus) {
    Open("Venus");
    Type("Maxwell");
    Pick("Maxwell Montes", "atlas_venus_maxwell");
}

TEST_F(Atlas, EverestIsFoundByItsSecondWord) {
    Open("Earth");
    Type("everest");
    EXPECT_EQ(Rows(), std::vector<std::string>{"Mount Everest"});
    Pick("Mount Everest", "atlas_earth_everest");

    // An opening bracket alone would be a broken pattern; here it is plain text that no name
    // contains.
    Type("(");
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(app.Shows("Nothing found"));
    Type("");
    EXPECT_TRUE(app.Shows("Deserts"));
    // With the search cleared the rows are the categories again, one for each.
    EXPECT_EQ(int(Rows().size()), app.Body("Earth").Atlas()->CategoriesCount());
}

// A place to search for: what is typed, possibly only the start of a word, and the full name of
// the row it must bring up.
struct FramedPlace {
    const char* body;
    const char* typed;
    const char* name;
};

class AtlasFraming : public Atlas, public testing::WithParamInterface<FramedPlace> {};

TEST_P(AtlasFraming, APlaceIsFramedAmongItsNeighboursAndOverASharpMap) {
    const FramedPlace& place = GetParam();
    Open(place.body);
    Type(place.typed);
    std::string picture = std::string("atlas_framed_") + place.name;
    std::ranges::replace(picture, ' ', '_');
    Pick(place.name, picture);
    const Planet& body = app.Body(place.body);
    // Height of the ground in view, in body radii. From 3 radii away with a tangent of 0.5 it is 2
    // * (3 - 1) * 0.5 = 2.
    const float span = 2 * (app.Rig().Distance - body.Radius()) * app.Rig().Tangent() / body.Radius();
    // One texel of the map over no more than three pixels.
    const float texel = 2 * 3.14159265f / float(BodySurface::LargestTextureSize());
    EXPECT_LE(texel * float(Engine::Screen::Height()) / span, 3.1f) << "the ground is not a blur";
    // The globe is 2 radii across, so a larger span would show all of it and more.
    EXPECT_LT(span, 2.1f) << "the place is not lost on the globe";

    const PlanetAtlas& atlas = *body.Atlas();
    int neighbours = 0;
    for (int i = 0; i < atlas.FeatureDataCount(); ++i) {
        const POIItem* label = atlas.Label(i);
        // The whole condition counts as 0 or 1. The chosen label itself is left out, and so are
        // faint ones and those of another kind.
        neighbours += i != chosen && label && label->Object().ActiveInHierarchy() && label->TextColor().a > 0.9f &&
                      label->data.kind == atlas.GetFeatureDataByIndex(chosen).kind;
    }
    EXPECT_GE(neighbours, 2) << "seen among others of its kind";
}

// Beijing has Tianjin close by, Paris none so close; the Moon's landing sites lie far apart.
INSTANTIATE_TEST_SUITE_P(Places, AtlasFraming,
                         testing::Values(FramedPlace{"Earth", "beij", "Beijing"},
                                         FramedPlace{"Earth", "paris", "Paris"},
                                         FramedPlace{"Moon", "apollo 11", "Apollo 11"}),
                         [](const testing::TestParamInfo<FramedPlace>& info) {
                             std::string name = info.param.name;
                             // Test names may not contain spaces, so Apollo 11 becomes Apollo11.
                             std::erase(name, ' ');
                             return name;
                         });

class AtlasOpening : public Atlas, public testing::WithParamInterface<const char*> {};

// The Moon on the face that the Earth sees, the Earth on Europe and Africa, whose names lie near its northern limb.
TEST_P(AtlasOpening, OpensOnThePrimeMeridianWithItsLabelsReadable) {
    const std::string body = GetParam();
    Open(body);
    app.Wait(TURN);
    app.Settle();
    const Engine::SceneObject& globe = *app.Body(body).SurfaceTransform();
    // Latitude 0 and longitude 0, turned with the globe. Only the direction matters, so its length
    // is taken out before the dot product.
    const Vector3 nearSide = globe.TransformDirection(Space::Planets::SurfaceDirection(0, 0)).Normalized();
    const Vector3 toCamera = (app.Rig().MainPosition - globe.Position()).Normalized();
    std::string picture = "atlas_" + body + "_opened";
    std::ranges::transform(picture, picture.begin(), [](char c) { return char(std::tolower(c)); });
    app.Screenshot(picture);
    EXPECT_GT(Vector3::Dot(nearSide, toCamera), 0.95f) << "the prime meridian faces the camera";
    EXPECT_GT(ExpectLabelsReadable(picture), 8);
}

INSTANTIATE_TEST_SUITE_P(Bodies, AtlasOpening, testing::Values("Moon", "Earth"));

TEST_F(Atlas, AContinentKeepsItsNameOverItsDesert) {
    app.SetDate(2460483);
    // Shows the atlas without the info panel, so there is no page here, and the helpers that need
    // one cannot be used.
    Planet& earth = app.Visit("Earth");
    app.Scene().ShowAtlas(true);
    app.Wait(TURN);
    const PlanetAtlas& atlas = *earth.Atlas();
    const Space::Planets::FeatureData gobi = atlas.GetFeatureDataByName("Gobi");
    const Vector3 overGobi =
        earth.SurfaceTransform()->TransformDirection(Space::Planets::SurfaceDirection(gobi.lat, gobi.lon));
    // The globe fills 1.1 and then 2.5 screens; the pictures are named by ten times that, 11 and
    // 25.
    for (const float screens : {1.1f, 2.5f}) {
        app.LookFrom(overGobi, app.Rig().GetDistanceToObjectByScreenSize(screens, earth.Radius()));
        app.Wait(2);
        const std::string picture = "atlas_earth_asia_" + std::to_string(int(screens * 10));
        app.Screenshot(picture);
        ExpectLabelsReadable(picture);
    }
    // Stays at -1 if no feature has this name, which the assertion below catches before the index
    // is used.
    int asia = -1;
    for (int i = 0; i < atlas.FeatureDataCount(); ++i)
        if (atlas.GetFeatureDataByIndex(i).name == "Asia")
            asia = i;
    // Back to the wider of the two views, since the loop has left the camera close to the desert.
    app.LookFrom(overGobi, app.Rig().GetDistanceToObjectByScreenSize(1.1f, earth.Radius()));
    app.Wait(1);
    ASSERT_GE(asia, 0);
    const POIItem* label = atlas.Label(asia);
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->Object().ActiveInHierarchy());
    EXPECT_GT(label->TextColor().a, 0.5f) << "the continent before the desert";
}

class AtlasOnAPhone : public Atlas {
protected:
    // The density alone brings the phone layout, which the test confirms before it relies on it.
    AtlasOnAPhone() : Atlas({.dpi = 220}) {}
};

TEST_F(AtlasOnAPhone, TheSliderBringsThePageAndTakesItAwayOnceAFeatureIsChosen) {
    ASSERT_TRUE(InfoView::IsPhone());
    const AtlasView& view = Open("Mars");
    app.Screenshot("atlas_phone_categories");
    Type("olympus");
    EXPECT_EQ(Rows(), std::vector<std::string>{"Olympus Mons"});
    Pick("Olympus Mons", "atlas_phone_mars_olympus");
    const InfoView& info = *Testing::LiveInterface()->Panels().GetPanel<InfoView>(false);
    EXPECT_EQ(info.State(), SliderState::CLOSED) << "the page has made room for the globe";
    // A closed slider might still leave an edge of the page in view, so this is checked apart from
    // the state.
    EXPECT_FALSE(IsShown(view)) << "nothing of the page covers the globe";
}

struct Beside {
    const char* body;
    /// Framed close, with its neighbours round it, once found by what is typed.
    const char* feature;
    const char* typed;
    int width, height;
};

/// The atlas opened beside the info panel, on screens of two shapes.
class AtlasBesideThePanel : public Atlas, public testing::WithParamInterface<Beside> {
protected:
    // GetParam is static, so it can be read here, before the base class that offers it has been
    // constructed.
    AtlasBesideThePanel() : Atlas({.width = GetParam().width, .height = GetParam().height}) {}

    /// No label that is drawn at all lies under a part of the panel. Answers how many are drawn.
    int ExpectClearOfThePanel(const std::string& picture) {
        const InfoView& info = *Testing::LiveInterface()->Panels().GetPanel<InfoView>(false);
        std::vector<std::pair<std::string, Engine::Rect>> covered;
        for (const char* part : {"AccordionView", "FactView", "NavigationBar"}) {
            const Interface::Control* control = Interface::Control::Of(info.Object().FindDescendant(part));
            if (!control || !control->Object().ActiveInHierarchy()) {
                // A missing part fails the test, but the labels are still checked against the
                // others.
                ADD_FAILURE() << part << " is not shown";
                continue;
            }
            covered.emplace_back(part, control->ScreenRect());
        }
        const PlanetAtlas& atlas = *app.Scene().SelectedPlanet()->Atlas();
        int drawn = 0;
        for (int i = 0; i < atlas.FeatureDataCount(); ++i) {
            const POIItem* label = atlas.Label(i);
            // Stricter than the check for readable labels, which passes over those below 0.1: even
            // the faintest label counts here.
            if (!label || !label->Object().ActiveInHierarchy() || label->TextColor().a <= 0)
                continue;
            ++drawn;
            const Engine::Rect box = OnScreenBox(*label);
            for (const auto& [part, rect] : covered)
                EXPECT_FALSE(box.Overlaps(rect))
                    << picture << ": " << atlas.GetFeatureDataByIndex(i).name << " under the " << part;
        }
        return drawn;
    }
};

TEST_P(AtlasBesideThePanel, NoLabelIsDrawnUnderThePageTheFactCardOrTheTitleBar) {
    const Beside& beside = GetParam();
    const std::string size = std::to_string(beside.width) + "x" + std::to_string(beside.height);
    Open(beside.body);
    app.Wait(TURN);
    app.Settle();
    const std::string globe = "atlas_beside_panel_" + std::string(beside.body) + "_" + size;
    app.Screenshot(globe);
    // Also makes sure that the check had labels to look at, as it would pass on an empty globe.
    EXPECT_GT(ExpectClearOfThePanel(globe), 3) << "the globe is named beside the panel";

    // Close up, where the ground and its names run on under the panel.
    Type(beside.typed);
    // Tapped directly and not through Pick, whose demands on the feature's distance from the right
    // edge are not made for these screens.
    app.TapText(beside.feature);
    app.Wait(TURN);
    app.Settle();
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(app.Scene().SelectedPlanet()->Atlas()->GetFeatureDataByIndex(chosen).name, beside.feature);
    const std::string close = "atlas_beside_panel_" + std::string(beside.feature) + "_" + size;
    app.Screenshot(close);
    EXPECT_GE(ExpectClearOfThePanel(close), 1) << "the chosen feature at least";
    ExpectLabelsReadable(close);
}

INSTANTIATE_TEST_SUITE_P(Screens, AtlasBesideThePanel,
                         testing::Values(Beside{"Moon", "Tycho", "tych", 1280, 720},
                                         Beside{"Moon", "Tycho", "tych", 800, 600},
                                         Beside{"Earth", "Beijing", "beij", 1280, 720},
                                         Beside{"Earth", "Beijing", "beij", 800, 600}),
                         [](const auto& info) {
                             // Names must differ within the suite; body and size are enough, as
                             // each pair occurs once: Moon_1280x720, Moon_800x600 and so on.
                             return std::string(info.param.body) + "_" + std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// Counts the labels that exist, whether or not they are in sight.
int CountLabels(const PlanetAtlas& atlas) {
    int labels = 0;
    for (int i = 0; i < atlas.FeatureDataCount(); ++i)
        labels += atlas.Label(i) != nullptr;
    return labels;
}

TEST(AtlasLabels, ComeElevenAFrameAndAllGoBackToThePoolWhenTheAtlasCloses) {
    AppDriver app;
    app.SetDate(2460483);
    const PlanetAtlas& atlas = *app.Visit("Moon").Atlas();
    app.LookFromDaySide(app.Rig().GetDistanceToObjectByScreenSize(1.2f, app.Body("Moon").Radius()));
    EXPECT_EQ(CountLabels(atlas), 0);
    app.Scene().ShowAtlas(true);
    app.Step();
    // One frame makes exactly its full ration, so the view must hold more places than that.
    EXPECT_EQ(CountLabels(atlas), PlanetAtlas::MAX_NEW_LABELS_PER_FRAME);
    app.Wait(2);
    const int labels = CountLabels(atlas);
    // More than two rations prove that making went on over further frames.
    EXPECT_GT(labels, 2 * PlanetAtlas::MAX_NEW_LABELS_PER_FRAME);
    app.Screenshot("atlas_moon_labels");

    app.Scene().ShowAtlas(false);
    // No frame has passed since the call, so the labels are given back within it.
    EXPECT_EQ(CountLabels(atlas), 0);
    // The pool may hold idle labels of its own besides those returned, hence at least and not
    // exactly.
    EXPECT_GE(POIItemStorage::FindOrCreateStorage().InactiveCount(), labels);
}

TEST(AtlasLabels, AMissingAtlasFileIsLoggedAndLeavesTheAtlasEmpty) {
    AppDriver app;
    // Announced before the load, so that the logged error is taken as the expected one.
    Testing::ExpectError("LoadAtlas FileNotLoaded");
    PlanetAtlas atlas;
    atlas.LoadAtlas(&app.Body("Jupiter"));
    EXPECT_EQ(atlas.FeatureDataCount(), 0);
    EXPECT_EQ(atlas.CategoriesCount(), 0);
    EXPECT_TRUE(app.Body("Mars").AtlasAvailability());
    EXPECT_FALSE(app.Body("Jupiter").AtlasAvailability());
}

TEST(AtlasLabels, AreSizedInBodyRadiiWithAFloorForTinyPlaces) {
    AppDriver app;
    for (const char* name : {"Moon", "Mars", "Venus", "Earth"}) {
        const Planet& body = app.Body(name);
        const PlanetAtlas& atlas = *body.Atlas();
        int listed = 0;
        for (int category = 0; category < atlas.CategoriesCount(); ++category)
            listed += atlas.GetItemsCountInCategory(category);
        // An equal sum rules out features that are missing from the categories or listed twice,
        // unless the two cancel out.
        EXPECT_EQ(listed, atlas.FeatureDataCount()) << name << ": every feature in one category";
        for (int i = 0; i < atlas.FeatureDataCount(); ++i) {
            const Space::Planets::FeatureData& feature = atlas.GetFeatureDataByIndex(i);
            // A size of 0 is drawn as 0.004, 0.002 is raised to 0.005, and 0.3 stays as it is.
            EXPECT_EQ(feature.drawSize, feature.realSize == 0 ? 0.004f : std::max(0.005f, feature.realSize));
        }
    }
    const Planet& moon = app.Body("Moon");
    EXPECT_NEAR(moon.Atlas()->GetFeatureDataByName("Tycho").realSize, 85 / (moon.RealRadius() * 6371), 1e-6f);
}

TEST(CraterCaptions, ShowAtMostFiveFacingPlacesOfALargeBodyAndTellWhichIsTouched) {
    AppDriver app;
    app.SetDate(2460483);
    Planet& moon = app.Visit("Moon");
    app.LookFromDaySide(app.Rig().GetDistanceToObjectByScreenSize(1.5f, moon.Radius()));
    Engine::SceneObject& hud = *Engine::Scene::Find("/hud");
    MoonCraters& craters = hud.AddChild("Craters").AddComponent<MoonCraters>();
    craters.AddItems(moon);
    EXPECT_EQ(craters.GetLocationCoordinates(moon, "Tycho"), Space::Planets::SurfaceDirection(-43.3f, -11.2f));
    // An unknown name gives the zero vector, which is no direction, and no error.
    EXPECT_EQ(craters.GetLocationCoordinates(moon, "Nowhere"), Vector3{});
    for (int frame = 0; frame < 60; ++frame) {
        app.Step();
        // Called by hand after each frame; sixty rounds give the captions time to be handed out.
        craters.FixUpdate();
    }
    EXPECT_EQ(craters.ShownCount(), MoonCraters::CAPTION_COUNT) << "the pool is spent on the first facing places";
    app.Screenshot("atlas_moon_crater_captions");

    const Engine::BoxCollider* touched = nullptr;
    // Keeps the last caption that is showing; any of them would do for the touch below.
    for (const Engine::SceneObject* caption : hud.Find("Craters")->Children())
        if (caption->ActiveSelf())
            touched = caption->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(touched, nullptr);
    const Vector3 at = touched->Object().TransformPoint(touched->center);
    // The ray starts 100 units before the middle of the collider and runs through it, so it must
    // meet a caption.
    const std::string name = craters.TestRay({at - Vector3::Forward() * 100, Vector3::Forward()});
    EXPECT_FALSE(name.empty());
    // The answer must be the text that this very caption shows, not just some name.
    EXPECT_EQ(touched->Object().FindComponent<Engine::TextMesh>("caption")->Text(), name);

    app.LookFromDaySide(app.Rig().GetDistanceToObjectByScreenSize(0.3f, moon.Radius()));
    // A single call without a frame in between has to hide them all.
    craters.FixUpdate();
    EXPECT_EQ(craters.ShownCount(), 0) << "all hide at once on a small body";
    // The same ray as before now finds nothing, so hidden captions cannot be touched.
    EXPECT_EQ(craters.TestRay({at - Vector3::Forward() * 100, Vector3::Forward()}), "");
}

} // namespace
} // namespace Orvane::Skyloom
