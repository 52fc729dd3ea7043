/*
 * Lays out and draws the toolkit's containers on a 1280x720 stage and checks the result. The
 * layout test runs without graphics and reads borders and sizes after one frame. The drawing test
 * takes a screenshot and reads single pixels, with y counted up from the bottom of the screen.
 */
#include "core/device/safe_zones.h"
#include "engine/graphics/texture.h"
#include "support/ui/ui_driver.h"
#include "ui/builder.h"
#include "ui/containers/fade_clipping_panel.h"
#include "ui/containers/safe_zone_control.h"
#include "ui/containers/scaling_panel.h"
#include "ui/sprites/masked_sprite.h"

#include <gtest/gtest.h>

namespace Orvane::Interface {
namespace {

using namespace Engine;
using namespace Testing;

TEST(Containers, KeepClearOfANotchOnlyAtTheScreensEdgeAndScaleTheirContent) {
    // The safe area runs from x = 100 to 1180 of 1280, so both sides have an inset of 100. The
    // zone touches the left edge of the screen but ends at x = 400, so it must take up the left
    // inset alone.
    UiStage stage({.dpi = DESKTOP_DPI, .graphics = false, .prepare = [](ScriptedHost& host) {
                       host.displays.SetSafeArea({100, 0, 1080, 720});
                   }});
    const Node zone = Add<SafeZoneControl>(Add(stage.Root(), "Side").Left(0).FillY().Width(400), "Zone").Fill();
    zone->Automatic = true;
    const Node scaled = Add<ScalingPanel>(stage.Root(), "Scaled").Size(400, 100);
    scaled->InitialSize = {200, 100};
    const Node content = Add(scaled, "Content").Fill();
    stage.Step();
    // Without an inset on the right, the zero border below would prove nothing.
    ASSERT_GT(SafeZones::GetInterfaceSafeZoneInsets().right, 0);
    EXPECT_EQ(zone->BorderMin.x, SafeZones::GetInterfaceSafeZoneInsets().left);
    EXPECT_EQ(zone->BorderMax.x, 0);
    EXPECT_EQ(content->size, (Vector2{200, 100}));
    EXPECT_EQ(scaled->GetSize(), (Vector2{400, 100}));
}

TEST(Containers, FadeAtTheirEdgesOverWhatIsBehindAndMasksCutCorners) {
    UiStage stage;
    Handle<MaskedSprite> masked;
    stage.Build([&](SceneObject& root) {
        const Node page = Attach(root).Fill();
        AddFill(page, "Behind", "Text")->color = {0, 0, 1};
        // The panel is centred, so it covers x 540 to 740 and y 260 to 460, and its fade runs from
        // y = 460 down to 360. The content reaches 50 beyond it on every side, which gives the
        // panel something to clip.
        const Node clip = Add<FadeClippingPanel>(page, "Clip").Size(200, 200).OnLayer("List");
        clip->topFade = 100;
        AddFill(clip, "Content", "Text").Fill(-50)->color = {1, 0, 0};
        masked =
            AddSprite<MaskedSprite>(page, "Masked", "Shapes/Round16", "", "Masked").Left(0).Bottom(0).Size(100, 100);
        masked->SetBorders(16);
    });
    ASSERT_TRUE(masked->SetImage(Texture::Create(Image::Filled(2, 2, {0, 255, 0}))));
    const Image image = stage.Screenshot("fade_and_mask");
    EXPECT_EQ(image.At(640, 270), (Color32{255, 0, 0}));
    // y = 410 is halfway through the fade: half red content, half blue from behind.
    EXPECT_NEAR(image.At(640, 410).r, 128, 8);
    EXPECT_NEAR(image.At(640, 410).b, 128, 8);
    EXPECT_EQ(image.At(640, 250), (Color32{0, 0, 255}));
    EXPECT_EQ(image.At(50, 1), (Color32{0, 255, 0}));
    EXPECT_EQ(image.At(1, 1), (Color32{0, 0, 255}));
}

} // namespace
} // namespace Orvane::Interface
