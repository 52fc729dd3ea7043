/*
 * Drives the job runner end to end on a tiny project in a temporary folder and judges it by three
 * things: how many jobs a call says it ran, which files lie in the output folder, and which error
 * it throws. The fixture holds the sources, a stamp that stands for the last compilation, and a
 * cache shared by its build folders. A test edits a file, renews the stamp if the file was code,
 * and runs the jobs again. The last two tests leave the runner aside and check the package lookup
 * and the recipe reader.
 */
#include "bake/framework/runner.h"
#include "bake/imaging/recipe.h"
#include "support/basics/test_paths.h"

#include <atomic>
#include <gmock/gmock.h>
#include <thread>

namespace Bake {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// A tiny project: the job "copy" copies a source file, and "shout" builds on its result.
class Baking : public testing::Test {
protected:
    // The stamp comes last, since the runner refuses code that is newer than it. Nothing includes
    // helper.cpp: it is reached only as the source beside helper.h.
    Baking() {
        Write("tools/family.cpp", "#include \"helper.h\"\n");
        Write("tools/helper.h", "");
        Write("tools/helper.cpp", "1");
        Write("input.txt", "hello");
        Recompile();
    }

    // WriteAtomically returns an error, so false means success. A failed ASSERT leaves only this
    // function, and the test goes on.
    void Write(const Path& name, std::string_view text) const {
        ASSERT_FALSE(Engine::Files::WriteAtomically(_folder / name, text));
    }
    void Recompile() const { Write("stamp", ""); }

    // Output and records follow the name, while stamp and cache are the same for every name, so
    // that build folders can share results.
    Settings BuildFolder(const std::string& name = "build") const {
        return {.source = _folder.Path(),
                .output = _folder / name,
                .records = _folder / (name + ".records"),
                .stamp = _folder / "stamp",
                .cache = _folder / "cache",
                .threads = 2};
    }

    // The jobs capture the fixture, so a list must not outlive it. The counter tells real runs of
    // "copy" from results taken from the cache, and is atomic because bakes run on several
    // threads.
    std::vector<Job> Jobs() {
        const auto copy = [this](const Output& output) {
            ++_copies;
            output.Write("a/copy.txt", ReadText(_folder / "input.txt"));
        };
        const auto shout = [](const Output& output) {
            output.Write("shout.txt", ReadText(output.Needed("text/copy") / "a/copy.txt") + "!");
        };
        return {{.name = "text/copy", .inputs = {_folder / "input.txt"}, .run = copy, .generator = "tools/family.cpp"},
                {.name = "shout", .needs = {"text/copy"}, .run = shout, .generator = "tools/helper.h"}};
    }

    Testing::TemporaryFolder _folder;
    std::atomic<int> _copies = 0;
};

TEST_F(Baking, RunsAJobAgainOnlyWhenItsInputsOrItsCodeChange) {
    EXPECT_EQ(RunJobs(BuildFolder(), Jobs()), 2);
    EXPECT_EQ(RunJobs(BuildFolder(), Jobs()), 0);

    Write("input.txt", "howdy");
    EXPECT_EQ(RunJobs(BuildFolder(), Jobs()), 2);
    EXPECT_EQ(ReadText(_folder / "build/shout.txt"), "howdy!");

    // Both jobs run again, because each generator leads to helper.h and so to helper.cpp.
    Write("tools/helper.cpp", "2");
    Recompile();
    EXPECT_EQ(RunJobs(BuildFolder(), Jobs()), 2);

    // The variant belongs to "shout" alone, so "copy" keeps its result and one job runs.
    std::vector<Job> jobs = Jobs();
    jobs[1].variant = "tomorrow";
    EXPECT_EQ(RunJobs(BuildFolder(), jobs), 1);

    // The astronomical series are code that the build generates from tables: a new table is new code.
    Write("tools/helper.h", "#include \"astronomy/theories/series_tables.h\"\n");
    Write("src/astronomy/theories/series_tables.h", "");
    Write("assets/source/astronomy/moon.csv", "1");
    Recompile();
    EXPECT_EQ(RunJobs(BuildFolder(), Jobs()), 2);
    Write("assets/source/astronomy/moon.csv", "2");
    Recompile();
    EXPECT_EQ(RunJobs(BuildFolder(), Jobs()), 2);
}

TEST_F(Baking, AnIntermediateJobServesTheJobsThatNeedItButIsNotInstalled) {
    std::vector<Job> jobs = Jobs();
    jobs[0].intermediate = true;
    EXPECT_EQ(RunJobs(BuildFolder(), jobs), 2);
    EXPECT_THAT(FilesUnder(_folder / "build"), testing::ElementsAre("shout.txt"));
    EXPECT_EQ(ReadText(_folder / "build/shout.txt"), "hello!");
}

TEST_F(Baking, BuildFoldersBakingAtOnceShareTheWork) {
    {
        // A jthread joins when it is destroyed, so the inner scope makes sure that all three bakes
        // are over before the counter is read.
        std::vector<std::jthread> bakes;
        for (const char* name : {"one", "two", "three"})
            bakes.emplace_back([this, name] { RunJobs(BuildFolder(name), Jobs()); });
    }
    EXPECT_EQ(_copies, 1);
    for (const Path name : {"one", "two", "three"})
        EXPECT_EQ(ReadText(_folder / name / "shout.txt"), "hello!");
}

TEST_F(Baking, AFailedJobLeavesNoFileAndIsTriedAgain) {
    std::vector<Job> jobs = Jobs();
    jobs[0].run = [](const Output& output) {
        output.Write("half.txt", "half");
        throw SourceError("input.txt", 7, "nonsense");
    };
    EXPECT_THAT([&] { RunJobs(BuildFolder(), jobs); },
                ThrowsMessage<std::exception>(HasSubstr("text/copy: input.txt:7: nonsense")));
    EXPECT_EQ(RunJobs(BuildFolder(), Jobs()), 2);
    EXPECT_THAT(FilesUnder(_folder / "build"), testing::ElementsAre("a/copy.txt", "shout.txt"));
}

TEST_F(Baking, SelectsJobsAndRemovesOnlyItsOwnLeftovers) {
    // "tex" begins "text/copy" but is not a whole part of its name, so it selects nothing, and
    // that is an error. "shout" brings along the job that it needs, hence two runs.
    EXPECT_THROW(RunJobs(BuildFolder(), Jobs(), {"tex"}), std::runtime_error);
    EXPECT_EQ(RunJobs(BuildFolder(), Jobs(), {"shout"}), 2);
    Write("build/written.txt", "by hand");

    // A job that is merely not selected keeps its files. Once "shout" is gone from the list, its
    // file goes too, but the one written by hand stays.
    RunJobs(BuildFolder(), Jobs(), {"text"});
    EXPECT_TRUE(fs::exists(_folder / "build/shout.txt"));
    RunJobs(BuildFolder(), {Jobs()[0]});
    EXPECT_THAT(FilesUnder(_folder / "build"), testing::ElementsAre("a/copy.txt", "written.txt"));
}

TEST_F(Baking, RefusesCodeNewerThanItselfAndJobsThatShareAFile) {
    std::vector<Job> jobs = Jobs();
    jobs[1].run = jobs[0].run;
    EXPECT_THAT([&] { RunJobs(BuildFolder(), jobs); }, ThrowsMessage<std::exception>(HasSubstr("both write")));

    // The time is set from the stamp's own, since two writes in quick succession could get equal
    // times.
    fs::last_write_time(_folder / "tools/helper.cpp", fs::last_write_time(_folder / "stamp") + std::chrono::seconds(1));
    EXPECT_THAT([&] { RunJobs(BuildFolder(), Jobs()); }, ThrowsMessage<std::exception>(HasSubstr("build it again")));
}

TEST_F(Baking, ForgetsResultsThatNobodyHasUsedForWeeks) {
    RunJobs(BuildFolder(), Jobs());
    // The age of a result is read from its lock file. The new input makes two new results, and the
    // two old ones go: without that, four would be left.
    for (const Path& entry : fs::directory_iterator(_folder / "cache/jobs"))
        fs::last_write_time(entry / "lock", fs::file_time_type::clock::now() - std::chrono::days(60));
    Write("input.txt", "howdy");
    RunJobs(BuildFolder(), Jobs());
    EXPECT_EQ(std::distance(fs::directory_iterator(_folder / "cache/jobs"), {}), 2);
}

TEST_F(Baking, AMissingPackageIsAnErrorOnlyWhenStrict) {
    EXPECT_FALSE(JobList({}).HasPackage("some-maps", _folder / "absent"));
    EXPECT_THROW(JobList({.strict = true}).HasPackage("some-maps", _folder / "absent"), std::runtime_error);
}

TEST_F(Baking, AMalformedRecipeIsReportedWithItsFileAndLine) {
    // The tested line is always the third of the file. CheckAllRead is what catches "colour",
    // which no call asks for.
    const auto follow = [this](const std::string& line) {
        Write("recipe.txt", "# A comment\n[Io]\n" + line + "\n");
        const Step step = ReadRecipes(_folder / "recipe.txt").at(0).steps.at(0);
        step.Pair("at");
        step.Color("color", Rgb{});
        step.CheckAllRead();
    };
    EXPECT_NO_THROW(follow("paint at=1,2 color=#ffcc00 # A remark"));
    for (const char* line : {"paint", "paint at", "paint at=1,x", "paint at=1,2,3", "paint at=1 at=2",
                             "paint at=1 color=#ffcc0g", "paint at=1 colour=#ffcc00", "[Europa]"})
        EXPECT_THAT([&] { follow(line); }, ThrowsMessage<SourceError>(HasSubstr("recipe.txt:3: "))) << line;
}

} // namespace
} // namespace Bake
