// Every key that the app composes from a tag or a number must be in the English tables.
#include "catalogues/catalogue_files.h"
#include "core/localization/string_list.h"
#include "engine/base/strings.h"
#include "support/basics/test_paths.h"

#include <fmt/core.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

namespace {

namespace Strings = Engine::Strings;
using Table = std::map<std::string, std::string>;

// When a key occurs twice in the file, the later value wins.
Table ReadTable(const std::string& id) {
    Table table;
    for (const auto& [key, value] :
         Orvane::StringList::Read(Testing::PackagedText("streaming/Localization/en_" + id + ".strings")))
        table[key] = value;
    return table;
}

// Removes every occurrence and divides the lost length by the length of the part: two "<p>"
// shorten the text by 6, and 6 / 3 is 2. The part must not be empty, or this divides by zero.
std::size_t Occurrences(std::string_view text, std::string_view part) {
    return (text.size() - Strings::ReplaceAll(text, part, "").size()) / part.size();
}

// The tables are read anew for each test and are not const, because operator[] adds an empty text
// for a missing key. A missing key and an empty text therefore fail the same check.
class Texts : public testing::Test {
protected:
    // Checks the name, the link, the number of paragraphs and the figures of one body. The parent
    // only matters for labels that mention it.
    void ExpectDescribed(const std::string& tag, const std::string& parent, std::size_t paragraphs) {
        SCOPED_TRACE(tag);
        EXPECT_NE(_names["name_" + tag], "");
        EXPECT_TRUE(_main["wiki_" + tag].starts_with("https://"));
        EXPECT_GE(Occurrences(_info["info_" + tag], "<p>"), paragraphs);

        // The underscore before the tag keeps bodies apart: the suffix for star1 does not match a
        // key that ends in _TAG_VALUE_star11.
        const std::string suffix = "_TAG_VALUE_" + tag;
        int figures = 0;
        // The lookups inside the loop may insert, but only into the other tables, so the one being
        // walked does not change.
        for (const auto& [key, value] : _info) {
            if (!key.ends_with(suffix))
                continue;
            const std::string figure = key.substr(0, key.size() - suffix.size());
            // A figure measured from the parent has one label for each parent: X_FROM_PARENT with
            // the parent Earth needs the label X_FROM_EARTH_TAG_NAME.
            const std::string label =
                Strings::ReplaceAll(figure, "FROM_PARENT", "FROM_" + Strings::ToUpperAscii(parent));
            EXPECT_NE(_labels[label + "_TAG_NAME"], "") << label;
            // The value of a constellation figure is itself a key of the main table, so the text
            // behind it is what must not be empty.
            EXPECT_NE(figure == "CONSTELLATION" ? _main[value] : value, "") << key;
            ++figures;
        }
        EXPECT_GE(figures, 5);
    }

    // Looks only for the fact with exactly this number, so Mars and 5 ask for fact_Mars_05. That
    // the lower numbers exist too follows from the test for gaps below.
    void ExpectFacts(const std::string& identifier, int count) const {
        EXPECT_TRUE(_facts.contains(fmt::format("fact_{}_{:02}", identifier, count))) << identifier;
    }

    Table _main = ReadTable("main"), _names = ReadTable("name"), _info = ReadTable("info");
    Table _labels = ReadTable("infotags"), _facts = ReadTable("facts");
};

TEST_F(Texts, DescribeEveryBody) {
    for (const std::string tag :
         {"Sun", "Mercury", "Venus", "Earth", "Moon", "Mars", "Jupiter", "Saturn", "Uranus", "Neptune"}) {
        // The Sun has no parent and passes an empty one; the Moon belongs to the Earth and the
        // rest to the Sun.
        ExpectDescribed(tag, tag == "Sun" ? "" : tag == "Moon" ? "Earth" : "Sun", 3);
        ExpectFacts(tag, 5);
        EXPECT_NE(_info["internal_" + tag], "") << tag;
    }

    const std::pair<std::string, std::vector<std::string>> families[] = {
        {"Sun",
         {"Pluto", "Charon", "Ceres", "Makemake", "Haumea", "Sedna", "Eris", "Eros", "Halebopp", "19P_Borrelly",
          "1P_Halley", "Ikeyazhang"}},
        {"Mars", {"Phobos", "Deimos"}},
        {"Jupiter", {"Io", "Europa", "Ganymede", "Callisto"}},
        {"Saturn", {"Mimas", "Enceladus", "Tethys", "Dione", "Rhea", "Titan", "Hyperion", "Iapetus"}},
        {"Uranus", {"Miranda", "Ariel", "Umbriel", "Titania", "Oberon"}},
        {"Neptune", {"Larissa", "Proteus", "Triton", "Nereid"}}};
    for (const auto& [parent, children] : families) {
        for (const std::string& tag : children) {
            ExpectDescribed(tag, parent, 1);
            ExpectFacts(tag, 1);
            // This asks with contains, since operator[] would create the very key that must be
            // absent.
            EXPECT_FALSE(_info.contains("internal_" + tag)) << tag << " has no cut-away";
        }
    }

    // Satellites are tagged by number. Their facts go by what follows the first three digits, so
    // 25544 has its facts under 44; a new satellite needs an ending that no other one uses.
    for (const std::string tag : {"10967", "15354", "20580", "25544", "27386", "27424", "28773", "28931", "33504"}) {
        ExpectDescribed(tag, "Earth", 1);
        ExpectFacts(tag.substr(3), 1);
        EXPECT_EQ(Occurrences(_info["info_" + tag], "not at its true place"), 0u)
            << tag << ": the page adds what the scene draws of it on the date shown";
    }
    for (const char* note : {"SATELLITE_IN_ORBIT", "SATELLITE_NOT_IN_ORBIT", "SATELLITE_ORBIT_UNKNOWN"})
        EXPECT_EQ(Occurrences(_info[note], "%NAME%"), 1u) << note;
    for (const char* kind : {"Dwarf", "Asteroids", "Comets", "Satellites"})
        ExpectFacts(kind, 1);
}

TEST_F(Texts, DescribeEveryNamedStarUnderItsOwnNumber) {
    const std::string file = Testing::PackagedText("streaming/StarNames.txt");
    const auto lines = Strings::Lines(file);
    ASSERT_GT(lines.size(), 200u);
    for (std::size_t star = 0; 2 + 2 * star < lines.size(); ++star) {
        const std::string tag = fmt::format("star{}", star);
        EXPECT_EQ(_names["name_" + tag], lines[2 + 2 * star]);
        if (star > 0)
            ExpectDescribed(tag, "Sun", 1);
    }
}

// Each number above 1 must have its predecessor, which by induction leads every series down to 1:
// fact_Mars_03 needs fact_Mars_02. A fact numbered 00 fails as well, because nothing precedes it.
TEST_F(Texts, NoFactHidesBehindAGapInTheNumbers) {
    for (const auto& [key, fact] : _facts) {
        const std::size_t digits = key.size() - 2;
        const int number = Strings::Parse<int>(key.substr(digits)).value();
        EXPECT_TRUE(number == 1 || _facts.contains(fmt::format("{}{:02}", key.substr(0, digits), number - 1))) << key;
    }
}

TEST(HelpTexts, AreNumberedWithoutGaps) {
    Table glossary = ReadTable("glossary");
    // Each term has two entries, so 80 entries must be the numbers 1 to 40. The count is taken
    // before the lookups, which add an entry for every missing key and would hide a gap.
    const std::size_t terms = glossary.size() / 2;
    EXPECT_GE(terms, 40u);
    for (std::size_t i = 1; i <= terms; ++i) {
        EXPECT_NE(glossary[fmt::format("GLOSSARY_{:02}_TERM", i)], "") << i;
        EXPECT_NE(glossary[fmt::format("GLOSSARY_{:02}_DESC", i)], "") << i;
    }

    Table howTo = ReadTable("howto");
    for (const std::string page : {"HOWTO_MOUSE", "HOWTO_TOUCH"}) {
        // Counted before the lookups below for the same reason; a title and a text make one row.
        const auto rows =
            std::ranges::count_if(howTo, [&](const auto& entry) { return entry.first.starts_with(page); }) / 2;
        EXPECT_GE(rows, 5);
        for (int i = 1; i <= rows; ++i) {
            EXPECT_NE(howTo[fmt::format("{}_{}_TITLE", page, i)], "") << page << i;
            EXPECT_NE(howTo[fmt::format("{}_{}_TEXT", page, i)], "") << page << i;
        }
    }

    // Every button that moves the view is explained: the left drag, the right drag and the wheel.
    std::string mouse;
    for (const auto& [key, text] : howTo)
        if (key.starts_with("HOWTO_MOUSE"))
            mouse += text + "\n";
    for (const char* gesture : {"with the left button", "with the right button", "Turn the wheel"})
        EXPECT_NE(mouse.find(gesture), std::string::npos) << gesture;

    // The list is copied out of the parsed document, which is gone after this statement.
    const auto faq = nlohmann::json::parse(Testing::PackagedText("streaming/FAQ/faq.json")).at("FAQ");
    EXPECT_FALSE(faq.empty());
    for (const auto& entry : faq)
        EXPECT_TRUE(entry.at("question").is_string() && entry.at("answer").is_string());
}

TEST(InfoPages, EveryTemplateIsPackagedWithItsPlaceholders) {
    const std::string list = Testing::PackagedText("streaming/html.txt");
    // An empty line in the list fails too, because the path then names the folder itself and not a
    // regular file.
    for (const std::string_view name : Strings::Lines(list))
        EXPECT_TRUE(std::filesystem::is_regular_file(Testing::DataDir() / "streaming/HTML" / name)) << name;
    // Each page has its own placeholder for the body and shares the one for the style sheet. Both
    // must occur exactly once, so neither a lost nor a doubled placeholder passes.
    for (const auto& [page, body] :
         {std::pair{"geninfo", "%INFO_TAG%"}, {"figures", "%TABLE_BODY%"}, {"interior", "%INTERIOR_TAG%"}}) {
        const std::string html = Testing::PackagedText(fmt::format("streaming/HTML/Info/{}.html", page));
        EXPECT_EQ(Occurrences(html, body), 1u) << page;
        EXPECT_EQ(Occurrences(html, "href=\"%CSS_TAG%.css\""), 1u) << page;
        EXPECT_NE(list.find(fmt::format("Info/{}.html", page)), std::string::npos) << page;
    }
    EXPECT_NE(list.find("template_iphone.css"), std::string::npos);
}

// Reads also the tables that no other test here opens, and names the one that throws.
TEST(StringTables, AllParse) {
    for (const char* id : {"main", "name", "info", "infotags", "infoview", "facts", "store", "share", "newsfeed",
                           "bookmarks", "movies", "howto", "glossary"})
        EXPECT_NO_THROW(ReadTable(id)) << id;
}

} // namespace
