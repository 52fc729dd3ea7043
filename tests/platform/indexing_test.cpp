/*
 * Checks that search indexing is refused here, with false passed to each callback before the call
 * returns, and that feedback reaches the host's vibrator when there is one.
 */
#include "platform/spotlight.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <gmock/gmock.h>

using namespace Orvane;
using testing::ElementsAre;

namespace {

class Indexing : public testing::Test {
protected:
    Indexing() { Testing::Runs::Platform(); }

    Testing::EngineDriver app;
    Testing::ScriptedHost& host = app.Host();
};

} // namespace

TEST_F(Indexing, RefusesAtOnceAndFeedbackVibrates) {
    Spotlight& spotlight = *Spotlight::Instance();
    std::vector<bool> answers;
    const auto record = [&](bool status) { answers.push_back(status); };
    EXPECT_FALSE(Spotlight::IsIndexingAvailable());
    EXPECT_FALSE(spotlight.CheckAvailability(record));
    spotlight.IndexItems({Spotlight::Item("Mars")}, record);
    spotlight.DeleteAllItems(record);
    spotlight.DeleteItems({"Mars"}, record);
    // A missing callback is accepted, so five calls leave four answers.
    spotlight.IndexItems({}, nullptr);
    EXPECT_THAT(answers, ElementsAre(false, false, false, false));
    // With no action pending, a completion from outside neither calls an old callback again nor
    // marks the index busy.
    Spotlight::OnActionComplete(true);
    EXPECT_FALSE(spotlight.IsBusy());
    EXPECT_EQ(answers.size(), 4);

    const Spotlight::Item item("Mars");
    EXPECT_THAT(item.Domain, testing::EndsWith(".searchobjects"));
    EXPECT_GT(item.Domain.size(), std::string_view(".searchobjects").size());
    EXPECT_EQ(Spotlight::Item("Mars", "d").Domain, "d");

    FeedbackEngine::Prepare();
    FeedbackEngine::Haptic();
    // Prepare and Haptic leave the vibrator alone; Feedback and Vibrate below run it once each.
    EXPECT_EQ(host.haptics.vibrations, 0);
    FeedbackEngine::Feedback();
    FeedbackEngine::Vibrate();
    EXPECT_EQ(host.haptics.vibrations, 2);
    // Without a vibrator, Feedback must simply return.
    host.services.haptics = nullptr;
    FeedbackEngine::Feedback();
}
