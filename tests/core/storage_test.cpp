/*
 * Checks the file helpers on a temporary folder and the SQLite layer on an in-memory database.
 * Body::Map ties each column name to a member, and the typed calls on the database work through
 * it. Both tests are chains: each step relies on the files or rows that the earlier ones left, so
 * moving a step changes the expected values below it.
 */
#include "core/core_fixture.h"
#include "core/sqlite/sqlite_connection.h"

using namespace Orvane;
using namespace Orvane::SQLite;
using testing::ElementsAre;

namespace {

struct Body {
    int id = 0;
    std::string name;
    int primary = 0;
    DateTime seen;

    // The quotes and the space in the table's name, and a column named like the SQL keyword
    // PRIMARY, work only if every identifier is quoted and escaped.
    static TableMap<Body> Map() {
        return {"odd \"table\"",
                {{"id", &Body::id}, {"name", &Body::name}, {"primary", &Body::primary}, {"seen", &Body::seen}}};
    }
};

} // namespace

TEST(FileUtils, AFailedMoveKeepsTheDestination) {
    const Testing::TemporaryFolder folder;
    Utils::WriteAllText(folder / "new", "\xEF\xBB\xBFtext");
    // The first move has to create a/b and uses up the source, so the second fails for want of one
    // and must leave file.json alone.
    EXPECT_TRUE(Utils::MoveFileSafe(folder / "new", folder / "a/b/file.json"));
    EXPECT_FALSE(Utils::MoveFileSafe(folder / "new", folder / "a/b/file.json"));
    Utils::DirectoryCopy(folder / "a", folder / "copy", true);
    EXPECT_THAT(Utils::GetAllFiles(folder / "copy", "*.json"), ElementsAre(folder / "copy/b/file.json"));
    EXPECT_EQ(Utils::LoadTextFromStreamingAssets(Utils::AddFileScheme((folder / "copy/b/file.json").string())), "text");
    EXPECT_THROW(Utils::ReadAllBytes(folder / "new"), std::filesystem::filesystem_error);
}

TEST(SQLite, StoresQueriesJoinsAndRollsBack) {
    for (const bool ticks : {false, true}) {
        const auto database = SQLiteFactory::CreateConnection(":memory:", ticks);
        database->CreateTable<Body>();
        const DateTime seen{1877, 8, 18, 1, 2, 3, 4};
        EXPECT_EQ(database->InsertAll<Body>({{1, "Mars"}, {2, "Phobos", 1, seen}, {3, "x'); DROP TABLE y; --", 1}}), 3);
        // Row 4 is good and comes before the duplicate key 1, so it is missing afterwards only if
        // the whole batch is rolled back.
        EXPECT_THROW(database->InsertAll<Body>({{4, "Io"}, {1, "Twice"}}), SQLiteError);
        EXPECT_FALSE(database->Find<Body>(4));
        EXPECT_FALSE(database->IsInTransaction());
        EXPECT_EQ(database->Get<Body>(Field("seen") > DateTime{1800}).seen, seen);
        EXPECT_EQ(database->Update(Body{3, "Deimos", 1}), 1);

        const auto bodies = database->Table<Body>();
        const auto moons = bodies.Where(Field("primary") == 1).OrderBy(Field("name"));
        // Since the update, row 3 is Deimos and sorts before Phobos, row 2.
        EXPECT_THAT(moons.Select([](const Body& body) { return body.id; }).ToList(), ElementsAre(3, 2));
        EXPECT_EQ(moons.Skip(1).Count(), 1);
        const auto describe = [](const Body& moon, const Body& planet) { return moon.name + " of " + planet.name; };
        EXPECT_EQ(moons.Take(1).Join(bodies, Field("primary"), Field("id"), describe).First(), "Deimos of Mars");
        EXPECT_THROW(bodies.Where(Field("nmae") == "Mars").Count(), SQLiteError);
        // Element 1 is Phobos, which leaves Mars and Deimos for DeleteAll to count.
        EXPECT_EQ(database->Delete(moons.ElementAt(1)), 1);
        EXPECT_EQ(database->Query<Body>("SELECT 'Io' AS name WHERE ?", {1}).at(0).name, "Io");
        EXPECT_EQ(database->DeleteAll<Body>(), 2);
    }
}
