// list_scroll_ratio: the frame time of scrolling 100,000 rows over that of 100 rows.
// list_scroll_ms: the first of the two, drawing included.
#include "core/utils/scene_utils.h"
#include "engine/graphics/graphics.h"
#include "measures.h"
#include "support/ui/ui_driver.h"
#include "ui/lists/list_control.h"
#include "ui/lists/list_item.h"
#include "ui/templates/toolkit_templates.h"

#include <algorithm>
#include <chrono>
#include <fmt/core.h>

namespace {

using Orvane::Bench::Median;
using namespace Orvane;
using namespace Orvane::Interface;

constexpr int FRAMES = 400;
constexpr double POINTS_A_FRAME = 6;

class Rows final : public ListControl {
public:
    explicit Rows(int count) : _count(count) {}

    int ItemCount(int) override { return _count; }
    float GetItemSpace(int, int) override { return ListItem::HEIGHT; }
    Control* CreateItem(int, int index) override {
        auto& row = Utils::CreateComponent<ListItem>(Templates::LIST_ITEM);
        row.SetText(fmt::format("Minor planet {:06}", index));
        return &row;
    }

private:
    int _count;
};

/// Scrolls from the middle of the list by one step, and answers the milliseconds that the frame took.
double TimeFrame(Testing::UiStage& stage, Rows& list, int frame) {
    list.alpha = 1;
    list.clippingPanel->SetActive(true);
    list.ScrollToPos(list.TotalSpace() / 2 - 1000 + frame * POINTS_A_FRAME, false);
    const auto start = std::chrono::steady_clock::now();
    stage.StepRendered();
    Engine::Graphics::Finish();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    list.alpha = 0;
    list.clippingPanel->SetActive(false);
    stage.Step();
    return took.count();
}

} // namespace

int main(int argc, char** argv) {
    const auto wanted = [&](std::string_view name) { return argc < 2 || name == argv[1]; };
    if (!wanted("list_scroll_ratio") && !wanted("list_scroll_ms"))
        return 0;
    Testing::UiStage stage;
    Rows& few = AddList<Rows>(stage.Root(), "Few", 100).Left(0).Width(400);
    Rows& many = AddList<Rows>(stage.Root(), "Many", 100'000).Right(0).Width(400);
    stage.Step();

    // In turns, so that a busy machine slows both alike.
    std::vector<double> fewTimes, manyTimes;
    for (int frame = 0; frame < FRAMES; ++frame) {
        fewTimes.push_back(TimeFrame(stage, few, frame));
        manyTimes.push_back(TimeFrame(stage, many, frame));
    }
    if (wanted("list_scroll_ratio"))
        fmt::print("list_scroll_ratio {:.2f}\n", Median(manyTimes) / Median(fewTimes));
    if (wanted("list_scroll_ms"))
        fmt::print("list_scroll_ms {:.2f}\n", Median(manyTimes));
}
