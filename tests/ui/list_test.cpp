/*
 * Scrolls, taps and resets a long sectioned list and checks which rows exist, where they come to
 * rest and which one gets a click. Rows makes its rows on demand and records the clicks, and its
 * public fields let a test change the count, height or gaps. Such a change takes effect once the
 * test resets the content.
 */
#include "core/utils/scene_utils.h"
#include "support/ui/ui_driver.h"
#include "ui/lists/list_control.h"
#include "ui/lists/list_item.h"
#include "ui/templates/toolkit_templates.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace Orvane::Interface {
namespace {

using namespace Testing;

class Rows final : public ListControl {
public:
    int rows = 50'000;
    float height = 50;
    /// Odd rows and headers are left out: the list keeps their room.
    bool gaps = false;
    std::vector<int> clicked;
    int besideClicks = 0;

    int SectionCount() override { return 2; }
    int ItemCount(int) override { return rows; }
    float GetHeaderSpace(int) override { return 30; }
    float GetItemSpace(int, int) override { return height; }
    // A null here or in CreateItem means that nothing is made for this place, while its space
    // still counts.
    Control* CreateHeader(int) override { return gaps ? nullptr : &Utils::CreateComponent<Control>(Templates::HEADER); }
    Control* CreateItem(int section, int index) override {
        if (gaps && index % 2 == 1)
            return nullptr;
        auto& row = Utils::CreateComponent<ListItem>(Templates::LIST_ITEM);
        row.SetText(fmt::format("Row {}.{}", section, index));
        row.OnButtonClick.Connect(*this, [this, index](Button&) {
            clicked.push_back(index);
            // Resets the list from within the click of one of its own rows, which the list has to
            // withstand.
            ResetContent();
        });
        return &row;
    }
    void OnBesideClick() override { ++besideClicks; }
};

class Lists : public testing::Test {
protected:
    // The members are complete by now, so this frame already lays out the list with its first
    // rows.
    Lists() { stage.Step(); }

    UiStage stage{{.dpi = DESKTOP_DPI}};
    // Covers x 100 to 500 and y 220 to 620. It is built from the stage and so must be declared
    // after it.
    Node<Rows> list = AddList<Rows>(stage.Root(), "List").FillX(100, 780).FillY(100, 220);
};

TEST_F(Lists, ATapClicksAndADragScrollsToARowsEdge) {
    stage.TapText("Row 0.2");
    stage.Drag({300, 300}, {300, 420});
    stage.Wait(2);
    EXPECT_THAT(list->clicked, testing::ElementsAre(2));
    // The drag of 120 settles on 100, the nearest multiple of the row height of 50. The header
    // stays at the top meanwhile.
    EXPECT_EQ(list->ScrollPosition(), 100);
    EXPECT_EQ(list->HeaderPos(0), 0);
    stage.Tap({300, 210});
    EXPECT_EQ(list->clicked.size(), 1u) << "the part of a row outside the list is not hit";
    stage.Drag({300, 550}, {300, 100});
    stage.Wait(2);
    // The drag of 450 goes well past the start, and the list comes back to 0.
    EXPECT_EQ(list->ScrollPosition(), 0);
}

TEST_F(Lists, ATapStopsAGlideAndReachesNoRow) {
    stage.Fling({300, 250}, {300, 550});
    stage.Step(5);
    stage.Tap({300, 400});
    const double stopped = list->ScrollPosition();
    stage.Wait(2);
    // The glide is over, but the list may still move to the nearest row edge, at most half a row
    // of 50.
    EXPECT_NEAR(list->ScrollPosition(), stopped, 25);
    EXPECT_TRUE(list->clicked.empty());
}

TEST_F(Lists, OnlyTheRowsInViewExistAndNothingIsDrawnOutside) {
    list->ScrollToItem(1, 49'000, false);
    stage.Wheel({300, 400}, -1);
    stage.Wheel({300, 400}, -1);
    stage.Wait(2);
    EXPECT_EQ(list->FirstVisibleItem(), (ListIndex{1, 49'004}));
    // The view of 400 holds eight rows of 50; the limit leaves room for partly visible rows and a
    // header, out of 100,000 rows.
    EXPECT_LE(list->Object().Children().size(), 11u);
    const Engine::Image image = stage.Screenshot("list_clipped");
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            (list->ScreenRect().Contains({float(x), float(y)}) ? inside : outside) += image.At(x, y).b > 0;
    // Makes sure that something was drawn, since an empty picture would also have nothing outside.
    EXPECT_GT(inside, 1000);
    EXPECT_EQ(outside, 0);
}

TEST_F(Lists, RowsThatAreNotMadeLeaveRoomThatScrollsAndTakesNoTap) {
    list->gaps = true;
    list->ResetContent();
    stage.Step();
    stage.TapText("Row 0.2");
    // One row height below "Row 0.2" is the gap of row 3. The label is looked up again because the
    // click has reset the list.
    stage.Tap({300, stage.CenterOf(*FindText("Row 0.2")).y - 50});
    EXPECT_THAT(list->clicked, testing::ElementsAre(2));
    EXPECT_EQ(list->besideClicks, 1);
    stage.Drag({300, 300}, {300, 500});
    stage.Wait(2);
    // The drag of 200 moves the list by four full rows, so the rows left out count at their full
    // height.
    EXPECT_EQ(list->ScrollPosition(), 200);
    EXPECT_TRUE(stage.Shows("Row 0.6"));
    EXPECT_FALSE(stage.Shows("Row 0.5"));
}

TEST_F(Lists, KeepTheirPlaceWhenRowsGrowAndComeBackWhenTheyGo) {
    list->ScrollToItem(0, 100, false);
    stage.Step(2);
    const ListIndex first = list->FirstVisibleItem();
    list->height = 80;
    list->SimpleResetContent();
    stage.Wait(1);
    // With rows of 80 the same offset would show a different row, so the list must keep the row
    // and not the offset.
    EXPECT_EQ(list->FirstVisibleItem(), first);
    // Two rows are far fewer than the list has scrolled past, so it has to return to where there
    // is content.
    list->rows = 2;
    list->ResetContent();
    stage.Step();
    EXPECT_TRUE(stage.Shows("Row 0.0"));
}

} // namespace
} // namespace Orvane::Interface
