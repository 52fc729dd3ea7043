/*
 * Checks how Application keeps the services of one run: made once, found by type, ended in reverse
 * order and gone after a restart. Each part adds its letter to the fixture's journal when
 * destroyed, so the journal spells the order of ending.
 */
#include "engine/runtime/application.h"
#include "support/engine/engine_driver.h"

#include <gtest/gtest.h>
#include <thread>

using namespace Engine;

namespace {

struct Unmade {};

template <char NAME>
struct Part {
    static inline std::string* journal = nullptr;
    explicit Part(int value = 0) : value(value) {}
    ~Part() { *journal += NAME; }
    int value;
};

struct Run : testing::Test {
    // The pointers are static and outlast a test, so each fixture aims them at its own journal
    // before a part can end.
    Run() { Part<'a'>::journal = Part<'b'>::journal = Part<'c'>::journal = &journal; }

    /// Outlives the driver, whose end ends the parts.
    std::string journal;
    Testing::EngineDriver driver{{.graphics = false}};
};

std::string ErrorOf(const std::function<void()>& touch) {
    try {
        touch();
    } catch (const std::logic_error& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(Run, AServiceNothingMadeIsAnErrorAtOnceNamingItOnAnyThread) {
    const auto touch = [] { Application::Service<Unmade>(); };
    EXPECT_EQ(ErrorOf(touch), "(anonymous namespace)::Unmade was not made by the run");
    std::string onWorker;
    // An exception that left the thread's function would end the process, so it is caught inside
    // and only its text comes out, read after the join.
    std::thread([&] { onWorker = ErrorOf(touch); }).join();
    EXPECT_EQ(onWorker, ErrorOf(touch));
    EXPECT_FALSE(Application::Has<Unmade>());
}

TEST_F(Run, MakesFromArgumentsOnceAndFindsWhatItMade) {
    Part<'a'>& made = Application::Make<Part<'a'>>(7);
    EXPECT_EQ(&Application::Service<Part<'a'>>(), &made);
    EXPECT_EQ(made.value, 7);
    EXPECT_EQ(ErrorOf([] { Application::Make<Part<'a'>>(); }),
              "(anonymous namespace)::Part<(char)97> is made twice in one run");
    EXPECT_EQ(Application::Service<Part<'a'>>().value, 7);
}

TEST_F(Run, EndsItsPartsInTheReverseOrderOfMakingAndTheNextRunStartsWithNone) {
    Application::Make<Part<'b'>>();
    Application::Make<Part<'a'>>();
    Application::Make<Part<'c'>>();
    driver.Restart();
    EXPECT_EQ(journal, "cab");
    EXPECT_FALSE(Application::Has<Part<'a'>>());
    EXPECT_EQ(Application::Make<Part<'a'>>().value, 0);
}

} // namespace
