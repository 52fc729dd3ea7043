/*
 * Drives single controls with simulated touches, keys and text, and checks their layout, the calls
 * they get and the values they report. A test adds controls under the stage's root, steps a frame
 * so that they are laid out and can be hit, then sends input and reads the outcome. Gesture tests
 * use a Probe, which records its callbacks as one string. The stage has no graphics, so results
 * are read from the controls and their meshes and not from pixels.
 */
#include "core/lifecycle/application_extensions.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "support/basics/logged_errors.h"
#include "support/ui/ui_driver.h"
#include "ui/builder.h"
#include "ui/containers/clipping_panel.h"
#include "ui/containers/portions_control.h"
#include "ui/controls/bridge_control.h"
#include "ui/controls/edit_text.h"
#include "ui/controls/range_slider.h"
#include "ui/controls/slider.h"
#include "ui/controls/spinner.h"
#include "ui/controls/switcher.h"
#include "ui/controls/tab_control.h"
#include "ui/hardware_input_manager.h"
#include "ui/interface_camera.h"
#include "ui/lists/curve_roll.h"
#include "ui/mouse_manager.h"
#include "ui/sprites/cropped_sprite.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace Orvane::Interface {
namespace {

using namespace Engine;
using namespace Testing;

// The middle of the 1280x720 stage, where a control without anchors is placed.
constexpr Vector2 CENTRE{640, 360};

/// Writes down its calls, each run of one call once.
class Probe final : public Control {
public:
    std::string calls;

private:
    // Compares with the last call alone: "slide slide " becomes "slide ", but a call that returns
    // after another one is written again. The number of frames that a gesture takes therefore
    // doesn't matter.
    void Note(const std::string& call) { calls += calls.ends_with(call) ? "" : call; }
    void OnBegin(Vector2) override { Note("begin "); }
    void OnEnd() override { Note("end "); }
    void OnClick(Vector2) override { Note("click "); }
    void OnMove(Vector2, Vector2) override { Note("move "); }
    void OnMove2(const FingerPair&, const FingerPair&) override { Note("move2 "); }
    void OnSlide(Vector2, Vector2, float) override { Note("slide "); }
    void OnWheel(float) override { Note("wheel "); }
};

class Controls : public testing::Test {
protected:
    // Must be declared before root, which is taken from it.
    UiStage stage{{.dpi = DESKTOP_DPI, .graphics = false}};
    Control& root = stage.Root();
};

TEST_F(Controls, AreLaidOutByAnchorsAndBorders) {
    const Node side = Add(root, "side").Left(10).Top(20).Size(100, 40);
    side->forcedScale = 2;
    const Node fitted = Add(root, "fitted").FillX(10, 30).FillY().Size(100, 100);
    fitted->keepProportions = true;
    fitted->InitialSize = {50, 100};
    const Node portions = Add<PortionsControl>(root, "portions").Left(0).Size(100, 10);
    for (const char* name : {"a", "b", "c"})
        Add(portions, name);
    stage.Step();
    // The forced scale of 2 applies to offsets and size alike: x = 20, size 200x80, and y = 720 -
    // 40 - 80 = 600, counted from the bottom.
    EXPECT_EQ(side->ScreenRect(), (Rect{20, 600, 200, 80}));
    EXPECT_EQ(side->Object().Position().XY(), side->position);
    // The borders leave x 10 to 1250 and the full height. At 1:2 the height of 720 allows a width
    // of 360, centred on 630, so x starts at 450. The Size given above has no effect on this.
    EXPECT_EQ(fitted->ScreenRect(), (Rect{450, 0, 360, 720}));
    // A third of 100 isn't whole. The last part starts at 66 and takes what is left, 34, so the
    // parts end flush with their parent.
    EXPECT_EQ(stage.Get("c").ScreenRect(), (Rect{66, 355, 34, 10}));
    EXPECT_EQ(root.EvenSize(10), 12);
}

TEST_F(Controls, GetEachGestureInOrder) {
    const Node probe = Add<Probe>(root, "probe").Fill().TakesInput();
    stage.Step();
    // Hands over the calls so far and empties the record, so each check sees its own gesture
    // alone.
    const auto calls = [&] { return std::exchange(probe->calls, {}); };
    stage.Press(CENTRE);
    stage.Step(2);
    stage.Release();
    // Even a plain tap ends with a slide, and the click comes before it. A drag gets no click, and
    // a pinch neither a click nor a slide.
    EXPECT_EQ(calls(), "begin click slide end ");
    stage.Drag(CENTRE, {700, 360});
    EXPECT_EQ(calls(), "begin move slide end ");
    stage.Pinch(CENTRE, 50, 200);
    EXPECT_EQ(calls(), "begin move2 end ");
    stage.Wheel(CENTRE, 1);
    EXPECT_EQ(calls(), "wheel ");
    stage.PressKey(Key::Right);
    // An arrow key reaches the control as a short drag, with a begin and an end of its own.
    EXPECT_EQ(calls(), "begin move end ");
    stage.Press(CENTRE);
    // The control goes while the finger is still on it. The rest of the gesture must run without
    // it, and it must not keep the focus.
    probe->Object().Destroy();
    stage.MoveTo({0, 0}, 2);
    stage.Release();
    EXPECT_EQ(MouseManager::FocusControl(), nullptr);
}

TEST_F(Controls, TheNearestOpaqueEnoughOneIsHit) {
    const Node back = Add(root, "back").Fill().TakesInput();
    // A child is hit before its parent even though its Z of 5 puts it further back. Between the
    // two branches the smaller Z wins, as front shows below.
    const Node child = Add(back, "child").Size(10, 10).Z(5).TakesInput();
    const Node front = Add(root, "front").Fill().Z(-1).Alpha(0.4f).TakesInput();
    stage.Step();
    EXPECT_EQ(MouseManager::ControlAt(CENTRE), &*child);
    EXPECT_EQ(MouseManager::ControlAt({1, 1}), &*back);
    // At 0.4 the front control let the touch through; at 0.5 it takes it.
    front.Alpha(0.5f);
    stage.Step();
    EXPECT_EQ(MouseManager::ControlAt(CENTRE), &*front);
}

TEST_F(Controls, ForgettingEveryControlEndsTheirRoles) {
    const Node probe = Add<Probe>(root, "probe").Fill().TakesInput();
    stage.Step();
    stage.Press(CENTRE);
    // The probe has to hold the role first, or the null checks below would pass for nothing.
    ASSERT_EQ(MouseManager::ScrolledControl(), &*probe);
    MouseManager::UnregisterAll();
    EXPECT_EQ(MouseManager::CurrentControl(), nullptr);
    EXPECT_EQ(MouseManager::ScrolledControl(), nullptr);
    EXPECT_EQ(MouseManager::FocusControl(), nullptr);
    stage.MoveTo({700, 360}, 2);
    stage.Release();
    // The probe still exists, but the gesture was cut off: it gets neither a move nor an end.
    EXPECT_EQ(probe->calls, "begin ");
    EXPECT_EQ(MouseManager::ControlAt(CENTRE), nullptr);
}

/// The root of a scene that replaces the stage. It has no input code of its own: the runtime hands the scene its input.
class LayingOutRoot final : public Control {
    // Lays out the scene in every frame. Without it the probe would have no place on the screen to
    // be hit at. A root has no parent to pass.
    void LateUpdate() override { Layout(nullptr); }
};

TEST_F(Controls, APressMadeInTheSceneBeforeIsNoGestureInTheNext) {
    Engine::Scene::Register("Next", [] {
        InterfaceCamera::CreateAll();
        Add<Probe>(AttachInterfaceRoot<LayingOutRoot>(SceneObject::Create("Root")), "probe").Fill().TakesInput();
    });
    // Fills the old scene, so that the press has a control to land on there.
    Add(root, "old").Fill().TakesInput();
    stage.Step();
    // The finger comes down in the frame that changes the scene, and so is the old scene's.
    Engine::Scene::Load("Next");
    stage.Press(CENTRE);
    stage.MoveTo({700, 360}, 2);
    stage.Release();
    // Looked up afresh, because root and its children belong to the scene that has been replaced.
    Probe& probe = stage.Get<Probe>("probe");
    EXPECT_EQ(std::exchange(probe.calls, {}), "");
    // A new press reaches the probe as usual, so the silence before wasn't due to a probe that
    // can't be hit.
    stage.Tap(CENTRE);
    EXPECT_EQ(probe.calls, "begin click slide end ");
}

TEST_F(Controls, ABridgeWithoutADestinationAndAPanelOnNoLayerAreHarmless) {
    // Announced before the builder runs, since the panel's unknown layer is reported from there
    // on.
    ExpectError("there is no layer \"Nowhere\"");
    Handle<BridgeControl> bridge;
    Handle<Control> beside;
    stage.Build([&](SceneObject& subject) {
        const Node top = Attach(subject).Fill();
        const Node panel = Add<ClippingPanel>(top, "clip").Left(0).Size(10, 10);
        panel->layerName = "Nowhere";
        bridge = Add<BridgeControl>(top, "bridge").Right(0).Size(100, 100).TakesInput();
        beside = Add(top, "beside").Left(200).Size(100, 100).TakesInput();
    });
    stage.Tap(stage.CenterOf(*bridge));
    stage.Drag(stage.CenterOf(*bridge), CENTRE);
    // A panel without its layer must not keep touches from its neighbours.
    EXPECT_EQ(MouseManager::ControlAt(stage.CenterOf(*beside)), beside.Get());

    // Takes no input itself and lies in the middle, away from the bridge at the right edge.
    // Whatever it records has come across the bridge.
    const Node probe = Add<Probe>(root, "probe").Size(10, 10);
    bridge->destination = &*probe;
    stage.Tap(stage.CenterOf(*bridge));
    EXPECT_EQ(probe->calls, "begin click slide end ");
}

TEST_F(Controls, KeysActAsTheyAreReleasedAndOnlyAnUnheardBackKeyLeaves) {
    int quitChecks = 0, backs = 0, clicks = 0;
    // Counts the question and answers false, so the application stays open and the test can go on.
    ApplicationExtensions::AddCanQuitCheck(root, [&] { return ++quitChecks, false; });
    HardwareInputManager::ExternalClick(HardwareInputManager::HardwareButton::Back);
    stage.PressKey(Key::Menu);
    EXPECT_EQ(quitChecks, 0) << "an injected back, and the menu key, never leave";
    stage.PressBack();
    EXPECT_EQ(quitChecks, 1);

    // From here on somebody listens for the back key, so it no longer asks whether to quit:
    // quitChecks is still 1 at the end.
    HardwareInputManager::BackPressed().Connect(root, [&] { ++backs; });
    HardwareInputManager::ClickPressed().Connect(root, [&] { ++clicks; });
    stage.Send(KeyEvent{.key = Key::Escape, .down = true});
    stage.Step(3);
    // Holding the key down for three frames does nothing; the release below counts.
    EXPECT_EQ(backs, 0);
    stage.Send(KeyEvent{.key = Key::Escape, .down = false});
    stage.Step(2);
    EXPECT_EQ(backs, 1);
    HardwareInputManager::ExternalClick(HardwareInputManager::HardwareButton(7));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(quitChecks, 1);
}

TEST_F(Controls, SwitchesAndTabsFollowTheFinger) {
    const Node switcher = AddSwitcher(root, "switch");
    std::vector<bool> changes;
    switcher->OnStateChanged.Connect(root, [&](Switcher&, bool on) { changes.push_back(on); });
    const Node tabs = AddTabs(root, "tabs", {{"day", "Day"}, {"hour", "Hour"}}).Top(0);
    tabs->Selected = "day";
    stage.Step();
    stage.Tap(*switcher);
    // The tap has already switched it on, so this fling to the right changes nothing and isn't
    // reported. The one to the left switches it off.
    stage.Fling(CENTRE, {700, 360});
    stage.Fling(CENTRE, {580, 360});
    EXPECT_THAT(changes, testing::ElementsAre(true, false));
    stage.TapText("Hour");
    // A second tap on the selected tab must leave it on, unlike with a plain check box.
    stage.TapText("Hour");
    EXPECT_TRUE(stage.Get<CheckBox>("hour").GetOn());
    EXPECT_FALSE(stage.Get<CheckBox>("day").GetOn());
}

TEST_F(Controls, ASliderFollowsTheFingerAndReportsTheEndOfTheSlide) {
    const Node slider = AddSlider(root, "slider").Left(540).Width(200);
    std::vector<std::string> reports;
    slider->OnChanged.Connect(root, [&](Slider&, double value, bool moving) {
        reports.push_back(fmt::format("{:.2f}{}", value, moving ? " moving" : ""));
    });
    slider->OnSlideEnd.Connect(root, [&](Slider&) { reports.emplace_back("end"); });
    stage.Step();
    stage.Press({590, 360});
    stage.MoveTo({900, 360}, 2);
    stage.Release();
    // The track runs from 540 to 740, so the press at 590 is 50 / 200 = 0.25. The finger then goes
    // past the end, and both frames report the value held at 1. The release reports it once more
    // without "moving", before the end of the slide.
    EXPECT_THAT(reports, testing::ElementsAre("0.25", "1.00 moving", "1.00 moving", "1.00", "end"));
    EXPECT_EQ(stage.CenterOf(stage.Get("slider/normal")).x, 740) << "the thumb sits at the track's end";
}

TEST_F(Controls, ARangeThumbSwapsOnlyWhenItPassesTheOther) {
    const Node range = AddRangeSlider(root, "range").Left(0).Width(1000);
    range->Progress = FloatRange::CreateFromBounds(0.2f, 0.8f);
    stage.Step();
    stage.Drag({200, 360}, {700, 360}, 1);
    EXPECT_NEAR(range->Progress.Low, 0.7, 1e-5);
    EXPECT_NEAR(range->Progress.High(), 0.8, 1e-5);
    stage.Drag({700, 360}, {900, 360}, 1);
    // The low thumb is dragged from 0.7 past the high one at 0.8. The thumbs change roles: 0.8
    // becomes the low end and the finger goes on with the high end at 0.9.
    EXPECT_NEAR(range->Progress.Low, 0.8, 1e-5);
    EXPECT_NEAR(range->Progress.High(), 0.9, 1e-5);
}

TEST_F(Controls, TheEditBoxEditsLikeAnyOther) {
    const Node field = AddEditText(root, "field", "Search").CenterX().Width(160);
    std::string reported;
    field->OnTextChanged.Connect(root, [&](EditText&, const std::string& text) { reported = text; });
    stage.Step();
    // Typed before the field has the focus, so it must not end up in the text.
    stage.Type("lost");
    stage.TapText("Search");
    stage.Type("Comète Halley");
    // Selects "Halley", which is then cut. Backspace takes the space that is left after "Comète",
    // and the paste at the start gives "HalleyComète".
    stage.PressKey(Key::Left, true, true);
    stage.PressKey(Key::X, true);
    stage.PressKey(Key::Backspace);
    stage.PressKey(Key::Home);
    stage.PressKey(Key::V, true);
    // Text sent with this flag set doesn't enter the field's value, as the check below shows.
    stage.Send(TextEvent{"zz", true});
    stage.Step();
    EXPECT_EQ(reported, "HalleyComète");
    stage.Type(" and a very long tail ");
    stage.Step();
    // The caret stayed behind the pasted word, so the tail goes in between the two.
    EXPECT_EQ(reported, "Halley and a very long tail Comète");
    // The text is now longer than the box, and what is drawn of it has to fit beside the space of
    // one touch size. The 1 allows for rounding.
    EXPECT_LE(stage.Get<SpriteText>("EditString").RealTextWidth(), 160 - TOUCH_SIZE + 1);
    stage.TapControl("ClearButton");
    stage.Step();
    EXPECT_EQ(reported, "");
    EXPECT_TRUE(stage.Shows("Search"));
    field->SetActive(false);
    // Hiding a field that has the focus must also end the host's text input.
    EXPECT_FALSE(stage.Host().input.typing);
}

TEST_F(Controls, SpritesPickTheirVariantAndCrop) {
    // A scale with no variant of its own gets the next larger one, 2.5 to 3, and one beyond the
    // largest gets the largest, 8 to 4. The icon is 24 wide at scale 1, so those are 72 and 96
    // pixels wide.
    for (const auto& [wanted, found] : {std::pair{1.5f, 1.5f}, {2.5f, 3}, {8, 4}}) {
        float scale = 0;
        EXPECT_EQ(SpriteBase::AppropriateResource("Icons/Back", SpriteBase::TEXTURE_FOLDER, wanted, scale)->Width(),
                  24 * found);
        EXPECT_EQ(scale, found);
    }
    const Node box = AddBox(root, "box", "Panel", 8).CenterX().CenterY().Size(100, 40);
    box->forcedScale = 2;
    const Node banner = Add<CroppedSprite>(root, "banner").Size(300, 100);
    const Node picture = AddSprite(banner, "Sprite", "", "");
    banner->cropMode = CropMode::HorizontalBanner;
    banner->SetTexture(Texture::Create(Image::Filled(1000, 200)));
    stage.Step();
    // Vertex 5 is the inner lower left corner of the 4x4 grid. The scaled box is 200x80, so its
    // corner is at (-100, -40), and the border of 8 becomes 16: (-84, -24).
    EXPECT_EQ(box->CheckMesh().OwnMesh().Data().vertices.at(5), (Vector3{-84, -24, 0}));
    EXPECT_NEAR(box->CheckMesh().OwnMesh().Data().uv.at(5).x, 0.4, 1e-6);
    // The banner is 3:1 and the picture 5:1. Of its 1000 pixels 600 fit, so 200 are cut off on
    // either side, and the left edge starts at 0.2.
    EXPECT_NEAR(picture->CheckMesh().OwnMesh().Data().uv.at(0).x, 0.2, 1e-6);
}

TEST_F(Controls, FlungSpinnersAndRollsRestOnAStep) {
    struct Roll final : CurveRoll {
        Control* CreateItem(int index) override { return Add(*this, std::to_string(index)); }
        Vector2 CurveOffset(float progress) const override { return {500 * progress, 50}; }
    };
    const Node spinner = Add<Spinner>(root, "spinner").Size(100, 100).TakesInput();
    spinner->discretization = 10;
    const Node roll = Add<Roll>(root, "roll").Left(0).Bottom(0).Size(500, 100).TakesInput();
    stage.Step();
    stage.Fling(CENTRE, {640, 393});
    stage.Fling({400, 50}, {330, 50});
    // Both were flung one after the other and glide at the same time; this is long enough for both
    // to stop.
    stage.Wait(4);
    // The finger moved just 33, so the rest is the glide. The position must then be an exact
    // multiple of the step of 10.
    EXPECT_GT(spinner->sliderPos, 100);
    EXPECT_EQ(std::fmod(spinner->sliderPos, 10), 0);
    EXPECT_EQ(roll->ScrollPosition(), 2);
    EXPECT_EQ(roll->Object().Children().size(), 5u);
    EXPECT_EQ(stage.CenterOf(*roll->GetItem(2)), (Vector2{50, 50}));
}

} // namespace
} // namespace Orvane::Interface
