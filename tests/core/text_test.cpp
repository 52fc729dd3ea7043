/*
 * Checks how texts are read, chosen, replaced by experiments, formatted and searched, and how web
 * addresses are taken apart. StringList parses the tables, Localize looks keys up in them, and the
 * experiment mapper puts other texts in their place. The fixture tests first package the tables
 * and store the preferences, then make the calls that read them. Two tests feed damaged input,
 * where a refusal is fine but a wrong result is not.
 */
#include "core/core_fixture.h"
#include "core/localization/localization.h"
#include "core/localization/localization_experiment_mapper.h"
#include "core/utils/format_utils.h"
#include "core/utils/text_utils.h"
#include "core/utils/uri_helper.h"
#include "support/basics/mutator.h"
#include "support/basics/test_paths.h"

#include <sstream>

using namespace Orvane;
using namespace std::string_literals;
using Localization::Localize;
using Texts = Testing::CoreFixture;

TEST(StringList, KeepsFileOrderAndReadsWhatItWrites) {
    const auto table = StringList::Read(R"(/*/ x */ "z" = ""; ;; // note
        "a" = "\u00e9\ud83c\udf19 \"hi\"\b"; "z" = "x"; "z" = "";)");
    const std::vector<StringList::Item> expected{{"z", "x"}, {"a", "é🌙 \"hi\"\b"}};
    EXPECT_EQ(table.Items(), expected);
    EXPECT_EQ(StringList::Read(table.ToString()).Items(), expected);
    // The s suffix keeps the zero bytes, at the first of which a plain literal would end. FF FE
    // marks little-endian UTF-16, in which E9 00 is é.
    std::istringstream utf16("\xFF\xFE\"\0k\0\"\0=\0\"\0\xE9\0\"\0;\0"s);
    EXPECT_EQ(StringList::Read(utf16)["k"], "é");
}

TEST(StringList, SaysWhatIsMalformed) {
    // Positions are line and column, both from zero: in the fourth case the semicolon stands on
    // the second line after six characters, hence (1:6). The message about an unknown escape
    // counts its line from one.
    const std::pair<const char*, const char*> cases[] = {
        {R"("a" = "b")", "Missing value for key at the end of the file"},
        {R"("a")", "Missing definition for key at the of the file"},
        {R"("a";)", "Single text without valid assignment found: \"a\""},
        {"\n\"a\" = ;", "Incomplete definition at: (1:6)"},
        {R"(""; "b" = "c";)", "Missing identity operator"},
        {R"("" = "x";)", "Empty assignment found"},
        {R"("a" = "b" "c";)", "Invalid definition found at: (0:10)"},
        {R"("a" = = "b";)", "Double identity operator found"},
        {"/x", "Invalid comment token at (0:0)"},
        {" x", "Invalid token found at (0:1)"},
        {R"("\u00e")", "Invalid escape definition of Unicode character: \""},
        {R"("\q")", "Unknown escape combination: q at line 1"},
        {R"("ab)", "Unexpected end of file while reading a string: \"ab\""}};
    for (const auto& [text, message] : cases)
        EXPECT_THAT([text = text] { StringList::Read(text); },
                    testing::ThrowsMessage<FormatError>(testing::StrEq(message)));
}

// Only FormatError is caught, so any other exception from the parser fails the test.
TEST(StringList, DamagedTablesAreReadOrRefusedWithAFormatError) {
    std::vector<std::string> tables;
    for (const char* name : {"en_main", "en_menu", "en_facts"}) {
        const auto bytes =
            Engine::Files::ReadBytes(Testing::DataDir() / "streaming/Localization" / (name + ".strings"s));
        tables.emplace_back(bytes.value().begin(), bytes.value().end());
    }
    // The same table in UTF-16, which a translator's editor may save.
    std::string utf16 = "\xFF\xFE";
    // The s suffix also matters here, as looping over a bare literal would add its closing zero.
    // Pairing each char with a zero byte gives valid UTF-16 only for ASCII, so the é is written as
    // an escape.
    for (const char c : R"(/* a */ "Moon" = "Mond\u00e9"; "Sun" = "Sonne";)"s)
        utf16 += {c, '\0'};
    tables.push_back(utf16);
    Testing::Mutator mutate(61);
    int refused = 0;
    const int rounds = Testing::MutationRounds(600);
    for (int round = 0; round < rounds; ++round) {
        std::istringstream text(mutate(tables[std::size_t(round) % tables.size()]));
        try {
            const StringList table = StringList::Read(text);
            for (const auto& [key, value] : table)
                EXPECT_FALSE(key.empty());
        } catch (const FormatError&) {
            ++refused;
        }
    }
    // Enough tables must be refused to show that the damage reaches the parser's checks: of 600
    // rounds, more than 150.
    EXPECT_GT(refused, rounds / 4);
}

TEST_F(Texts, OnlyATableFoundInEnglishChangesTheLanguage) {
    Package("resources/Localization/de_main.txt", R"("Moon" = "Mond";)");
    Package("streaming/Localization/de_info.strings", "broken");
    Package("streaming/Localization/en_info.strings", R"("Moon" = "A ball of rock";)");
    // There is no table for de_AT, so "Moon" comes from de_main, while the region still decides
    // the month's name: "Jänner", not "Januar".
    Localization::SetActiveLanguage("de_AT");
    driver.Restart();
    EXPECT_EQ(Localize("Moon"), "Mond");
    EXPECT_EQ(Localize("Moon", "nowhere"), "Moon");
    EXPECT_EQ(Localization::RegionCultureInfo().Format({2024, 1, 5}, "d MMMM"), "5 Jänner");
    // An expected error is announced before the call that logs it. The refused code leaves de_AT
    // active, which also shows that the lookup in "nowhere", a table found in no language, did not
    // change it.
    Testing::ExpectError("not a language code");
    Localization::SetActiveLanguage("../x");
    EXPECT_EQ(Localization::ActiveLanguage(), "de_AT");

    // The German table is there but cannot be parsed, so the text comes from English and the
    // active language follows it.
    Testing::ExpectError("Invalid token");
    EXPECT_EQ(Localize("Moon", "info"), "A ball of rock");
    EXPECT_EQ(Localization::ActiveLanguage(), "en");
}

TEST_F(Texts, AnExperimentKeepsItsVariantAndReachesLoadedTables) {
    Package("streaming/Localization/en_main.strings", R"("Buy" = "Buy";)");
    // Variants count from zero, so the stored 1 picks the second entry of each tag, here "Take".
    Engine::Preferences::Main().SetInt("TextExperimentShop", 1);
    // Keeps the mapper's callback, so that the test decides when the download is done and needs no
    // network.
    std::function<void()> downloaded;
    std::string events;
    Localization::SetLocalizationMapper(std::make_unique<LocalizationExperimentMapper>(
        "http://host/file.json",
        LocalizationExperimentMapper::Dependencies{
            [&](auto&, auto&, auto replaced) { downloaded = replaced; },
            [&](auto& category, auto& action, auto& label) { events += category + action + label; }}));
    // This lookup loads the table before any experiment is known, so the later "Take" proves that
    // a loaded table is changed too.
    EXPECT_EQ(Localize("Buy"), "Buy");

    Utils::WriteAllText(LocalizationExperimentMapper::LocalFilePath(),
                        R"([7, {"experiment": "None", "tags": {"Buy": []}},
        {"experiment": "Shop", "tags": {"Buy": [{"en": "Get"}, {"en": "Take"}], "Sell": [{}, {"fr": "Vendre"}]}}])");
    downloaded();
    EXPECT_EQ(Localize("Buy"), "Take");
    // Variant 1 of "Sell" has only a French text, so the English lookup falls back to the key.
    EXPECT_EQ(Localize("Sell"), "Sell");
    // The string grows with every event, so equality also means that the variant was reported just
    // once.
    EXPECT_EQ(events, "TextExperimentShop1");

    Testing::ExpectError("error parsing json file");
    // An object where a list is expected is refused as a whole, and the mapping read before it
    // stays in force.
    Utils::WriteAllText(LocalizationExperimentMapper::LocalFilePath(), "{}");
    downloaded();
    EXPECT_EQ(Localization::LocalizationMapper()->MapTag("Buy"), "Take");
}

TEST_F(Texts, DamagedExperimentsMapTagsOrAreIgnored) {
    Testing::AllowErrors("error parsing json file");
    Testing::AllowErrors("LocalizationExperimentCell error");
    const std::string valid = R"([7, {"experiment": "None", "tags": {"Buy": []}},
        {"experiment": "Shop", "tags": {"Buy": [{"en": "Get"}, {"en": "Take", "de": "Nimm"}], "Sell": [{}, {"fr": "Vendre"}]}},
        {"experiment": "Menu", "tags": {"Sell": [{"en": "Offer"}, {}], "Help": [{"en": "Ask"}, {"en": "Call"}]}}])";
    Testing::Mutator mutate(62);
    const int rounds = Testing::MutationRounds(300);
    int mapped = 0;
    for (int round = 0; round < rounds; ++round) {
        // Runs through -1, 0, 1 and 2: one below the range, the two variants there are, and one
        // past the end.
        Engine::Preferences::Main().SetInt("TextExperimentShop", round % 4 - 1);
        Utils::WriteAllText(LocalizationExperimentMapper::LocalFilePath(), mutate(valid));
        LocalizationExperimentMapper mapper("", {});
        const auto all = mapper.AllKeys();
        // A tag that maps maps as the list of all says; one that no experiment names never does.
        for (const char* tag : {"Buy", "Sell", "Help"}) {
            const std::optional<std::string> value = mapper.MapTag(tag);
            mapped += value.has_value();
            if (value) {
                EXPECT_THAT(all, testing::Contains(testing::FieldsAre(std::string(tag), value)));
            }
        }
        EXPECT_EQ(mapper.MapTag("Gone"), std::nullopt);
    }
    // Without this the test would pass even if every damaged file were ignored and the check above
    // never ran.
    EXPECT_GT(mapped, 0);
}

TEST_F(Texts, ValuesAreFormatted) {
    Package("streaming/Localization/en_main.strings",
            R"("shour" = "h"; "sminute" = "m"; "ssecond" = "s"; "julianyears" = "y"; "skparsec" = "kpc";)");
    using namespace FormatUtils;
    // Some cases sit on an edge. 5.125 h is 5 h and 7.5 min; -0.5 h keeps its sign although the
    // hour is 0. 0.9999999° has 59.99964 seconds, which round to 60.00 and must carry up to a full
    // degree. 190° east is 360 - 190 = 170° west, and 730.5 days are two years of 365.25. Days
    // count from zero, so 14 is the 15th. One byte over 1024 kb still prints in kb, and 1025 kb is
    // 1.0 mb. A width of 0 still puts one whole character, not one byte, on each line.
    const std::pair<std::string, const char*> cases[] = {
        {HourToString(5.125), "5h 07m 30s"},
        {HourToString(-0.5), "-0h 30m 00s"},
        {DegreeToString(-12.5), "-12° 30' 0.00\""},
        {DegreeToString(0.9999999, true), "+1° 00' 0.00\""},
        {FormatLonLat(190, "E", "W", 1), "170°W"},
        {FormatLonLat(-190.5, "E", "W", 2), "169° 30'E"},
        {FormatDistancePC(1500), "1.5 kpc"},
        {FormatPeriod(730.5), "2 y"},
        {FormatValue(100), "100"},
        {FormatDay(14), "15 January"},
        {FormatDateAndTime(1e9), "errorJD"},
        {FormatDateAndTime(2460483).substr(0, 8), "2024-Jun"},
        {Utils::GetSizeString(-5), "0.0 b"},
        {Utils::GetSizeString(1048577), "1024.0 kb"},
        {Utils::GetSizeString(1025 * 1024), "1.0 mb"},
        {Utils::AlignText("The quick brown fox", 10).text, "The quick\nbrown fox"},
        {Utils::AlignText("äöü", 0).text, "ä\nö\nü"},
        {Utils::LocalizeGreekAndSuperscore("ω² Cen"), "Omega2 Cen"}};
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
    // A match ignores case, for É too, and may begin at a word or its bracket, but not inside a
    // word; a dot is no wildcard.
    EXPECT_TRUE(Utils::SearchFunction("Éta (Car)", "ét") && Utils::SearchFunction("Éta (Car)", "(c"));
    EXPECT_FALSE(Utils::SearchFunction("Mars", "ars") || Utils::SearchFunction("a b", "."));
}

TEST(Addresses, AreEscapedAndTakenApart) {
    using namespace UriHelper;
    using testing::ElementsAre;
    using testing::Pair;
    EXPECT_EQ(EscapeDataString("Planets/É a~"), "Planets%2F%C3%89%20a~");
    // Escapes that are cut short or not hexadecimal stay as they are.
    EXPECT_EQ(UnescapeDataString("%zz%2F%C3%89%2"), "%zz/É%2");
    // Order and repeated names are kept, and a part with two equals signs loses its value.
    EXPECT_THAT(ParseQueryString("http://h/p?a=1&b&c=1=2&a=?"),
                ElementsAre(Pair("a", "1"), Pair("b", ""), Pair("c", ""), Pair("a", "?")));
    // The path stays as written: %2F is not decoded and ".." is not resolved. Only the fragment
    // goes.
    const auto [path, query] = ForceCanonicalPathAndQuery("http://h/a%2Fb/../c?x=%20#f");
    EXPECT_EQ(path, "/a%2Fb/../c");
    EXPECT_EQ(query, "?x=%20");

    // Only a whole web address is one: a copyright line is opened as an address only when it is one.
    for (const char* address : {"https://example.org", "HTTP://example.org:8080/a?b#c", "http://h/"})
        EXPECT_TRUE(IsWebAddress(address)) << address;
    for (const char* text : {"", "Photo: NASA", "example.org", "file:///etc/passwd", "javascript:alert(1)", "https://",
                             "https://:80/", "https://h:x/", "https://a b.org", "https://h/\n", "ftp://h"})
        EXPECT_FALSE(IsWebAddress(text)) << text;
}
