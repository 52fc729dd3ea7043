// Every control on one screen, at three pixel scales. Look at the screenshots after any change to the look.
#include "core/utils/pixel_scale.h"
#include "core/utils/scene_utils.h"
#include "engine/base/strings.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/resources/resources.h"
#include "engine/text/text_mesh.h"
#include "support/allocations/allocations.h"
#include "support/ui/ui_driver.h"
#include "ui/alerts/alert_manager.h"
#include "ui/containers/portions_control.h"
#include "ui/containers/safe_zone_control.h"
#include "ui/containers/scaling_panel.h"
#include "ui/controls/bubble.h"
#include "ui/controls/dynamic_label.h"
#include "ui/controls/edit_text.h"
#include "ui/controls/navigation_bar.h"
#include "ui/controls/range_slider.h"
#include "ui/controls/slider.h"
#include "ui/controls/spinner.h"
#include "ui/controls/switcher.h"
#include "ui/controls/tab_control.h"
#include "ui/lists/list_control.h"
#include "ui/lists/list_item.h"
#include "ui/lists/list_item_details.h"
#include "ui/lists/sort_view.h"
#include "ui/search/search_view.h"
#include "ui/sprites/simple_wait_wheel.h"
#include "ui/templates/toolkit_templates.h"
#include "ui/text/arabic.h"
#include "ui/text/bidi_convert.h"
#include "ui/text/crossed_text.h"
#include "ui/text/scrolling_text.h"

#include <gtest/gtest.h>

namespace Orvane::Interface {
namespace {

using namespace Engine;
using namespace Testing;

// The last field is a prefab's path below "Prefabs/Interface/"; an empty comment is passed on as
// it is.
struct Row {
    const char *text, *comment, *icon, *right;
};
// Between them the rows cover a row with and without a comment, a title too long for its row, and
// four kinds of right-hand control.
constexpr Row ROWS[] = {
    {"Planets", "Eight worlds that circle the Sun", "Icons/Planet", "Buttons/ChildButton"},
    {"Sounds", "", "Icons/Sound", "Switcher"},
    {"Music", "", "Icons/Music", "SwitcherDisabled"},
    {"A title that is far too long to fit on a single row", "", "Icons/Comet", "Buttons/ChildButton"},
    {"Satellites", "Tracked from their latest elements", "Icons/Satellite", "ListItemDetails"}};

// Shows the same five rows in three sections, so 15 rows in all. The sections differ in their
// header and in whether their switchers are on.
class SampleList final : public ListControl {
    int SectionCount() override { return 3; }
    int ItemCount(int) override { return std::size(ROWS); }
    float GetHeaderSpace(int) override { return 32; }
    float GetItemSpace(int, int) override { return ListItem::HEIGHT; }
    Control* CreateHeader(int section) override {
        auto& header = Utils::CreateComponent<Control>(Templates::HEADER);
        header.GetChild<SpriteText>("title")->SetText(section == 0 ? "Solar system" : "Further out");
        return &header;
    }
    Control* CreateItem(int section, int index) override {
        auto& row = Utils::CreateComponent<ListItem>(Templates::LIST_ITEM);
        row.SetText(ROWS[index].text);
        row.SetComment(ROWS[index].comment);
        row.SetLeft(AddSprite(row, "icon", ROWS[index].icon).Left(0));
        row.SetRight(&Utils::CreateComponent<Control>(std::string("Prefabs/Interface/") + ROWS[index].right));
        // The right-hand control comes from a different prefab in different rows. A cast that
        // gives null means that this row has no switcher, or below, no details to set up.
        if (auto* switcher = dynamic_cast<Switcher*>(row.Right()))
            switcher->SetOn(section == 0, false);
        if (auto* details = dynamic_cast<ListItemDetails*>(row.Right()))
            details->SetCurrentType(ListItemDetails::ItemDetailsType::SelectableGroup);
        return &row;
    }
};

/// Stands in for the scene: a lit planet, and for the blur a copy with few pixels.
TexturePtr Backdrop(int width) {
    // The height follows from the width at 16:9: 640 gives 360 rows, and 32 gives 18.
    Image image = Image::Filled(width, width * 9 / 16);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Both axes are divided by the width, which keeps the disc round. At a width of 640
            // its centre is at about (166, -38) and its radius is 128, so just a cap shows above
            // the bottom edge, up to about y = 90.
            const Vector2 p =
                (Vector2{float(x) + 0.5f, float(y) + 0.5f} / float(width) - Vector2{0.26f, -0.06f}) / 0.2f;
            // The first factor softens the rim: it climbs from 0 to 1 within 1.6 pixels at any
            // width, because the radius grows with the width as well. The second lights the disc
            // from the upper left.
            const float light =
                Mathf::Clamp01((1 - p.Magnitude()) * float(width) / 8) * Mathf::Clamp01(0.3f + p.y - p.x / 2);
            // The alpha is set after the colour is scaled by the light, so dark pixels stay
            // opaque.
            image.At(x, y) = Color32::From((Color{0.9f, 0.62f, 0.4f} * light).WithAlpha(1));
        }
    }
    return Texture::Create(image);
}

// Builds the left column, 400 wide: title bar, search bar at 64, tabs at 112, and the list from
// 164 down to the bottom of the screen.
void AddSidePanel(Under sheet) {
    const Node panel = Add(sheet, "Panel").FillY().Left(0).Width(400);
    AddGlass(panel);
    Scene::Instantiate(Templates::PANEL_SHADOW, &panel->Object());
    auto& bar = Utils::CreateComponent<NavigationBar>(Templates::TITLE_BAR, &panel->Object());
    // The right-hand object is named before ForceInit, and the title is looked up after it. Keep
    // this order when changing the bar.
    bar.rightObject = "Prefabs/Interface/Bar/CloseButton";
    bar.ForceInit();
    bar.GetChild<SpriteText>("Title")->SetText("Explore");
    AddSearchBar(panel, "SearchBar", "Search the sky").FillX(MARGIN, MARGIN).Top(64);
    // A tab is selected by its key "a", not by its caption "Bodies".
    AddTabs(panel, "Tabs", {{"a", "Bodies"}, {"b", "Stars"}, {"c", "Movies"}})
        .FillX(MARGIN, MARGIN)
        .Top(112)
        ->Selected = "a";
    AddList<SampleList>(panel, "List").FillY(164, 0);
}

// Fills the middle column, x 440 to 820. The Top values count from the top of the column, which
// itself starts 24 below that of the screen.
void AddControls(Under sheet) {
    const Node column = Add(sheet, "Controls").FillY(24, 0).Left(440).Width(380);
    AddLabel(column, "Display", "21 June 2024  12:00", "FontDisplay").Top(0).Font("Thin").TabularDigits();
    AddLabel(column, "Heading", "The rings of Saturn", "FontHeading").Top(48).Font("Light");
    // One label mixes bold, italics, a link, superscripts, a Greek letter and a planet sign, so a
    // style or glyph that fails to draw shows up here. The links are coloured in the string before
    // the label gets it.
    AddLabel(
        column, "Body",
        UIUtils::ColorizeHrefs("They are <b>almost pure ice</b>, 280,000 km across and <i>mostly ten metres thick</i>. "
                               "Read about <a href=\"cassini\">the Cassini Division</a>: 5.7 × 10²⁶ kg, α Cen, ♄."),
        "FontBody", "TextBody")
        .Top(88)
        .LineHeight(1.45f)
        .Rich()
        .Growing();
    AddTextButton(column, "Filled", "Visit", ButtonLook::Filled).Left(0).Top(176);
    AddTextButton(column, "Outlined", "Download").Left(92).Top(176);
    AddTextButton(column, "Plain", "Not now", ButtonLook::Plain).Left(224).Top(176);
    AddIconButton(column, "Menu", "Icons/Menu", ButtonLook::Glass).Left(0).Top(236);
    AddIconButton(column, "Search", "Icons/Search", ButtonLook::Glass).Left(52).Top(236);
    AddIconButton(column, "Share", "Icons/Share").Left(104).Top(236);
    // The same two sprites are used twice, so that the checked and the unchecked state stand side
    // by side.
    AddIconCheckBox(column, "StarOn", "Shapes/StarOff", "Shapes/StarOn").Left(156).Top(236)->SetOn(true);
    AddIconCheckBox(column, "StarOff", "Shapes/StarOff", "Shapes/StarOn").Left(200).Top(236);
    AddWaitWheel(column, "Wheel").Left(260).Top(244);
    Node(Utils::CreateComponent<Bubble>("Prefabs/Interface/Bubble", &column->Object()))
        .Left(310)
        .Top(250)
        ->SetText("12");
    AddSlider(column, "Slider").Top(292);
    AddRangeSlider(column, "Range").Top(336);
    // Starts empty. The sheet's test finds it by the path "Typed/EditField" and types into it, so
    // the name has to stay.
    AddSearchBar(column, "Typed", "").Top(392);
}

/// What the app's screens use more rarely: sortings, a price struck out, a ticker, right-to-left text, a spinner.
void AddRarerControls(Under sheet) {
    // Starts 392 below the top because the icons take the space above it in the same part of the
    // screen.
    const Node column = Add(sheet, "Rarer").FillY(392, 0).Left(880).Width(360);
    const Node sorts = Add<SortView>(column, "SortView").FillX().Top(0).Size(360, 32);
    SearchView::RegisterTemplates();
    // The templates for the left, centre and right buttons are set before Apply passes in the
    // three captions.
    sorts->sortButtonLeftTemplate = sorts->sortButtonCenterTemplate = sorts->sortButtonRightTemplate =
        "Prefabs/Interface/SearchKit/SortButton";
    sorts->Apply({"Name", "Size", "Distance"}, 1);

    AddLabel(column, "Offer", "Surface of Mars", "FontBody", "TextBody").Left(0).Top(48).Size(140, 24);
    const Node price = Add<CrossedText>(column, "Price").Left(148).Top(48).Height(24).Tint("TextSecondary");
    // The label starts empty and the price is set through the CrossedText, once both its label and
    // its line exist.
    AddLabel(price, "Text", "", "FontBody", "TextSecondary").Centered();
    AddFill(price, "Line", "TextSecondary").CenterX().CenterY().Height(1.5f);
    price->SetText("96 MB");
    AddLabel(column, "NewPrice", "48 MB", "FontBody", "MainInterface").Left(212).Top(48).Size(80, 24);

    const Node ticker =
        AddLabel<ScrollingText>(column, "Ticker", "", "FontBody", "TextBody").FillX().Top(88).Height(24);
    ticker->SetText("Next: a total eclipse of the Sun over Spain and Iceland on 12 August 2026");

    // The letters are linked while they are still in reading order, since the form of an Arabic
    // letter depends on its neighbours there. Convert then gets the whole line, with Latin, Arabic
    // and Hebrew in it.
    const std::u32string arabic = Arabic::LinkText(U"\u0632\u062D\u0644");
    AddLabel(column, "RightToLeft",
             BidiConvert::Instance().Convert(
                 Engine::Strings::EncodeUtf8(U"Saturn \u2014 " + arabic + U" \u2014 \u05E9\u05D1\u05EA\u05D0\u05D9")),
             "FontRow")
        .FillX()
        .Top(128)
        .Height(24);

    const Node spinner = AddSprite<Spinner>(column, "Spinner", "TimeMachine/Strip", "Icon", "Spinner")
                             .Right(0)
                             .Top(168)
                             .Size(TOUCH_SIZE, 160)
                             .TakesInput();
    // The strip's texture is divided into columns TOUCH_SIZE wide: the spinner shows the sixth,
    // and back_uv takes the first. uv_height equals the control's height of 160.
    spinner->uv_left = 5 * TOUCH_SIZE;
    spinner->uv_width = TOUCH_SIZE;
    spinner->uv_height = 160;
    spinner->uv_blur_levels = 2;
    spinner->back_uv = {0, 0, TOUCH_SIZE, spinner->repeat_height};
    spinner->sliderPos = 25;
    // A greater Z is further away, so the glass lies behind the strip.
    AddGlass(spinner, "background", 22).Z(1);
}

// Lays out the packaged icons in a grid read from the folder, so a new icon appears without a
// change here. Rows are 48 apart from 32 down: 56 icons fill seven rows and end at 368, above the
// column that starts at 392. More than that would run into it.
void AddIcons(Under sheet) {
    std::set<std::string> names;
    for (const auto& file :
         std::filesystem::directory_iterator(Host::Current().folders.packaged / "resources/Textures/Interface/Icons"))
        names.insert(file.path().filename().string().substr(0, file.path().filename().string().find('@')));
    int place = 0;
    for (const std::string& name : names) {
        // Eight icons go in a row. Place 10 is column 2 of row 1: left 880 + 96 = 976, top 32 + 48
        // = 80.
        AddSprite(sheet, name, "Icons/" + name).Left(float(880 + place % 8 * 48)).Top(float(32 + place / 8 * 48));
        ++place;
    }
}

// Counts the pixels of an area that are bright in blue, which finds light text. The planet doesn't
// count: its blue is at most 0.4 of 255, or 102, below the limit of 150. The area is cut to whole
// pixels but not to the image, so callers pass one that lies inside it.
int BrightPixels(const Image& image, Rect area) {
    int count = 0;
    for (int y = int(area.y); y < int(area.YMax()); ++y)
        for (int x = int(area.x); x < int(area.XMax()); ++x)
            count += image.At(x, y).b > 150;
    return count;
}

// The content that both tests share. The dynamic label goes under the root and not under the
// sheet, and has no caption until a test sets one.
void BuildSheet(SceneObject& root) {
    const Node sheet = Attach(root).Fill();
    AddSprite(sheet, "Backdrop", "", "").Fill()->SetTexture(Backdrop(640));
    AddSidePanel(sheet);
    AddControls(sheet);
    AddIcons(sheet);
    AddRarerControls(sheet);
    Scene::Instantiate(Templates::DYNAMIC_LABEL, &root);
}

// Counts the allocations of a layout pass once the sheet has settled, then fades everything and
// checks that no mesh was rebuilt for it.
TEST(RestingInterface, AllocatesNothingAndRebuildsNoMesh) {
    // Counts the rebuilds it is asked for in place of making a mesh.
    struct Witness final : Sprite {
        void UpdateMesh() override { ++rebuilds; }
        int rebuilds = 0;
    };
    UiStage stage({.dpi = DESKTOP_DPI, .graphics = false});
    stage.Build(BuildSheet);
    stage.Get<DynamicLabel>("DynamicLabel").SetCaption("67P/Churyumov-Gerasimenko");
    const Node witness = AddSprite<Witness>(stage.Root(), "Witness", "Icons/Star");
    // The containers, which compute their own layout.
    const Node safe = Add<SafeZoneControl>(stage.Root(), "Safe").Fill();
    safe->Automatic = true;
    const Node portions = Add<PortionsControl>(safe, "Portions").FillX().Height(44);
    for (const char* name : {"a", "b", "c"})
        AddLabel(portions, name, name);
    const Node scaling = Add<ScalingPanel>(safe, "Scaling").Size(200, 100);
    scaling->InitialSize = {100, 50};
    AddLabel(scaling, "Scaled", "Scaled");
    // Lets the first layouts and rebuilds pass, so that what is counted afterwards belongs to an
    // interface at rest.
    stage.Step(3);
    const TextMesh& text = FindText("Planets")->TextMesh();
    const int rebuilds = witness->rebuilds, revision = text.Revision();
    ASSERT_GT(rebuilds, 0) << "the witness would see a rebuild";

    EXPECT_EQ(CountAllocations([&] { stage.Root().Layout(nullptr); }), 0);
    stage.Root().alpha = 0.5f;
    stage.Step();
    // The fade has reached the witness, so the unchanged counters below mean that a new alpha
    // needs no new mesh or text.
    EXPECT_EQ(witness->finalColor.a, 0.5f);
    EXPECT_EQ(witness->rebuilds, rebuilds);
    EXPECT_EQ(text.Revision(), revision);
}

// The parameter is the pixel scale.
class ControlSheet : public testing::TestWithParam<float> {};

TEST_P(ControlSheet, EveryLabelIsDrawnWhereItIsLaidOut) {
    const float scale = GetParam();
    // Screen and DPI grow together: a scale of 1.5 gives 1920x1080 at 144 DPI. The layout keeps
    // its 1280x720 units and just gets more pixels.
    UiStage stage({.width = int(1280 * scale), .height = int(720 * scale), .dpi = DESKTOP_DPI * scale});
    ASSERT_EQ(Utils::PixelScale(1), scale);
    stage.Build(BuildSheet);
    stage.Get<DynamicLabel>("DynamicLabel").SetCaption("Saturn");
    stage.TapControl("Typed/EditField");
    stage.Type("Halley's comet");
    // Selects the last word, "comet", so that the screenshot shows a selection too.
    stage.PressKey(Key::Left, true, true);
    const std::string name = fmt::format("controls@{}", scale);
    const Image image = stage.Screenshot(name);

    // A label can be laid out properly and still be drawn elsewhere or not at all, so its own
    // rectangle must hold bright pixels as well.
    for (const char* text : {"Explore", "Bodies", "Planets", "Solar system", "Download", "Saturn", "Halley's comet"}) {
        ASSERT_TRUE(stage.Shows(text)) << text;
        EXPECT_GT(BrightPixels(image, FindText(text)->ScreenRect()), 20) << text;
    }
    const Rect strip = stage.Get("Rarer/Spinner").ScreenRect();
    // A rectangle's y is its lower edge, so this looks at the bottom quarter of the strip.
    EXPECT_GT(BrightPixels(image, {strip.x, strip.y, strip.width, strip.height / 4}), 20) << "the strip repeats";

    // Set after the first screenshot, so the second one shows the glass with a blurred scene
    // behind it: 32x18 pixels stretched over the screen.
    Shader::SetGlobalTexture("_BluredTargetTexture", Backdrop(32));
    Shader::SetGlobalKeyword("BLUR_ON", true);
    stage.Wheel(stage.CenterOf(stage.Get("List")), -0.6f);
    // Gives the list time to come to rest before the picture is taken.
    stage.Wait(1);
    stage.Root().Object().AddComponent<AlertManager>().ShowAlertOkCancel(
        "Sample", "Download the maps?",
        "The detailed surface of Mars takes 48 MB. You can remove it again at any time.");
    // Nothing is compared here; the picture is for looking at. The suffix keeps it from replacing
    // the first one.
    stage.Screenshot(name + "_alert");
}

// A float holds these three values exactly, which the exact comparison with PixelScale relies on.
INSTANTIATE_TEST_SUITE_P(PixelScales, ControlSheet, testing::Values(1.0f, 1.5f, 2.0f));

} // namespace
} // namespace Orvane::Interface
