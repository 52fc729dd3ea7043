/*
 * Checks what the analytics, crash and journal code leaves on disk. Static logging calls go
 * through one shared analytics object to two backends, each of which writes a journal of JSON
 * lines in the Reports folder. The fixture reads such a file back, removes times and quotes, and
 * compares the lines as plain text. Google Analytics hits wait in a queue, so tests quit or pause
 * the app before they read them. Settings have to be in place before the shared object is first
 * used.
 */
#include "astronomy/time/date_time.h"
#include "engine/base/files.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "platform/analytics/analytics.h"
#include "platform/build_identifiers.h"
#include "platform/crashlytics_singleton.h"
#include "platform/sdk/journal.h"
#include "support/basics/logged_errors.h"
#include "support/basics/runs.h"
#include "support/engine/engine_driver.h"

#include <fstream>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using namespace Orvane;
using namespace Orvane::Metrics;
using testing::ElementsAre;

namespace {

class Reporting : public testing::Test {
protected:
    std::filesystem::path Folder() { return app.Host().services.folders.data / "Reports"; }

    /// Without their times.
    std::vector<std::string> Records(const std::string& journal, std::size_t skipped = 0) {
        // A journal that was never written reads as empty text and gives no records.
        const std::string text = Engine::Files::ReadText(Folder() / (journal + ".jsonl")).value_or("");
        std::vector<std::string> records;
        for (const std::string_view line : Engine::Strings::Lines(text)) {
            // The ordered variant keeps the keys as they stand in the file, so the order of fields
            // is part of what the tests compare.
            auto record = nlohmann::ordered_json::parse(line);
            record.erase("time");
            // Turns {"type":"screen","name":"Menu"} into {type:screen,name:Menu}, which spares the
            // expected texts their escapes.
            records.push_back(Engine::Strings::ReplaceAll(record.dump(), "\"", ""));
        }
        // Skips the opening records a test has no interest in. The minimum keeps the erase inside
        // a journal that is shorter than that.
        records.erase(records.begin(), records.begin() + std::ptrdiff_t(std::min(skipped, records.size())));
        return records;
    }

    Testing::EngineDriver app{{.graphics = false, .makeRun = Testing::Runs::Platform}};
};

TEST_F(Reporting, EachBackendGetsEventsInItsOwnForm) {
    Analytics::LogEventWithValue("Clock", "Speed", "", 5);
    // Flurry gets no record for a screen. The name shows up as the Screen parameter of later
    // events that carry parameters.
    Analytics::LogScreen("Menu");
    Analytics::LogEvent("Selected", "Mars", "Tap");
    // The current screen replaces the caller's own Screen value, so Flurry records Menu and not
    // Old. Google Analytics gets no record of an event made of parameters.
    Analytics::LogEvent("Pack", Parameters{{"Screen", "Old"}});
    Analytics::LogError("Lost", false);
    // Not even the session's opening record is on disk yet, as the hits are still queued.
    EXPECT_THAT(Records("google-analytics"), ElementsAre());
    app.Quit();
    // Logged after the end, so neither backend may record it: both lists below close with the end
    // of the session.
    Analytics::LogEvent("Too", "Late");

    EXPECT_THAT(Records("flurry", 2),
                ElementsAre("{type:event,name:Clock - Speed}",
                            "{type:event,name:Selected - Mars,parameters:{Label:Tap,Screen:Menu}}",
                            "{type:event,name:Pack,parameters:{Screen:Menu}}",
                            "{type:event,name:Error,parameters:{Message:Lost,IsFatal:False,Screen:Menu}}",
                            "{type:endSession}"));
    EXPECT_THAT(Records("google-analytics", 1),
                ElementsAre("{type:event,category:Clock,action:Speed,label:,value:5}", "{type:screen,name:Menu}",
                            "{type:event,category:Selected,action:Mars,label:Tap,value:0}",
                            "{type:exception,description:Lost,fatal:false}", "{type:stopSession}"));
}

TEST_F(Reporting, AQueuedHitKeepsTheTimeItHappened) {
    // Hits go down in batches; each must carry its own time, not its batch's.
    const auto seconds = [](const std::string& line) {
        return nlohmann::json::parse(line)["time"].get<std::int64_t>();
    };
    // Static, so that the lambda below can read it without a capture.
    static std::chrono::system_clock::time_point now{std::chrono::seconds(1718971200)};
    DateTime::SetTimeSource([] { return now; });
    Analytics::LogScreen("Menu");
    now += std::chrono::minutes(5);
    app.Quit();
    // Put back before the first assertion, so that a failing one cannot leave the false time to
    // other tests.
    DateTime::SetTimeSource(nullptr);
    const std::string text = Engine::Files::ReadText(Folder() / "google-analytics.jsonl").value_or("");
    const std::vector<std::string_view> lines = Engine::Strings::Lines(text);
    // At least an opening line, the screen and a closing line, since the screen is read from index
    // 1 and the close from the end.
    ASSERT_GE(lines.size(), 3U) << text;
    const std::int64_t screen = seconds(std::string(lines[1]));
    EXPECT_EQ(screen, 1718971200) << text;
    // The close was recorded after the clock moved on by 5 minutes, which is 300 seconds.
    EXPECT_EQ(seconds(std::string(lines.back())) - screen, 300) << text;
}

TEST_F(Reporting, FiltersSkipAndRewriteForOneBackend) {
    struct Filter : IAnalyticsFilter {
        bool ShouldSkipEvent(AnalyticsComponentType type, std::string_view, std::string_view action) override {
            return type == AnalyticsComponentType::Flurry && action == "Skip";
        }
        // An empty result leaves the event as it is, and a returned one replaces both its name and
        // its parameters.
        std::optional<ParameterEvent> TuneParameters(AnalyticsComponentType type, std::string_view, std::string_view,
                                                     std::string_view label) override {
            if (type != AnalyticsComponentType::Flurry)
                return std::nullopt;
            return ParameterEvent{"Tuned", {{"Was", std::string(label)}}};
        }
    };
    Analytics::Instance()->AddFilter(std::make_shared<Filter>());
    int events = 0;
    const auto connection = Analytics::Instance()->OnLogEvent.Connect([&] { ++events; });
    Analytics::LogEvent("Ad", "Skip");
    Analytics::LogEvent("Ad", "Show", "x");
    // The filter would skip this action, yet an event with a value still reaches Flurry, under the
    // name "Ad - Skip".
    Analytics::LogEventWithValue("Ad", "Skip", "", 1);
    // Pausing writes the queued hits down without ending the session, so the journals can be read
    // while the app lives.
    Analytics::ApplicationPaused(true);

    // Listeners hear of all three events, including the one that was kept from Flurry.
    EXPECT_EQ(events, 3);
    EXPECT_THAT(Records("flurry", 2),
                ElementsAre("{type:event,name:Tuned,parameters:{Was:x}}", "{type:event,name:Ad - Skip}"));
    EXPECT_EQ(Records("google-analytics", 1).size(), 3);
}

TEST_F(Reporting, ExceptionsAreRecordedAndPlainErrorsAreNot) {
    Testing::AllowErrors();
    ASSERT_TRUE(CrashlyticsSingleton::Create());
    CrashlyticsSingleton::SetKey("systemLanguage", "en_US");
    Engine::Log::Error("Only an error");
    // Guarded catches what the function throws. The record takes its name from the exception's
    // type, its reason from the message and its stack trace from the label given here.
    Engine::Log::Guarded("Flying", [] { throw std::out_of_range("orbit: none"); });
    EXPECT_THAT(Records("crashes"),
                ElementsAre("{name:out_of_range,reason:orbit: none,stackTrace:Flying,keys:{systemLanguage:en_US}}"));
}

TEST_F(Reporting, AJournalStaysWithinItsCap) {
    Journal journal("big");
    // A hundred records of 10,000 characters come to about a million bytes of filler. The byte
    // 0xff is not valid UTF-8, which the JSON library's strict output answers with an exception,
    // so the journal must write it in another way.
    for (int i = 0; i < 100; ++i)
        journal.Write({{"filler", std::string(10'000, 'x')}, {"broken", "\xff"}});
    std::uintmax_t bytes = 0;
    // Sums the whole folder and not one file, so the upper bound of twice the cap holds for all
    // that the journal keeps.
    for (const auto& file : std::filesystem::directory_iterator(Folder()))
        bytes += file.file_size();
    EXPECT_GT(bytes, Journal::MAX_BYTES);
    EXPECT_LE(bytes, 2 * Journal::MAX_BYTES);
}

TEST_F(Reporting, ALineThatACrashCutShortIsDroppedAndTheRestKept) {
    // The journals below are written by hand before a Journal exists, so the folder has to be made
    // here.
    std::filesystem::create_directories(Folder());
    // A line counts as whole once its newline is there: the cut tail goes, the lines before it
    // stay, and the new record starts on a line of its own.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"{\"type\":\"first\"}\n{\"type\":\"cut", {"{type:first}", "{type:next}"}},
        {"{\"type\":\"cu", {"{type:next}"}},
        {"{\"type\":\"first\"}\n", {"{type:first}", "{type:next}"}},
    };
    int round = 0;
    for (const auto& [before, expected] : cases) {
        const std::string name = "torn" + std::to_string(round++);
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the journal opens the file.
        std::ofstream(Folder() / (name + ".jsonl"), std::ios::binary) << before;
        Journal(name).Write({{"type", "next"}});
        EXPECT_EQ(Records(name), expected) << before;
    }
}

TEST_F(Reporting, KeysComeFromTheSettingsAndAreNotWrittenDown) {
    app.Host().services.settings.Set("keys.flurryID", "SECRETKEY1234");
    app.Host().services.settings.Set("keys.googleAnalyticsID", "");
    EXPECT_EQ(GoogleAnalyticsIdentifier::ID(), "defaultID");
    Analytics::Instance();
    // Of the key only the last four characters are written, after three dots.
    EXPECT_THAT(Records("flurry", 1), ElementsAre(testing::HasSubstr("key:...1234")));
}

} // namespace
