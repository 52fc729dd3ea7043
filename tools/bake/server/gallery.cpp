/// The server tree's picture gallery (each body's portrait, map and interior), its news entries, and the app's
/// placeholders for them.
#include "bake/pictures/portraits.h"
#include "engine/base/strings.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Bake {
namespace {

using Json = nlohmann::ordered_json;

constexpr int WIDTH = 1024, HEIGHT = 768, JPEG_QUALITY = 88;
/// News pictures are as wide as the screen and shown at 16:9.
constexpr int NEWS_HEIGHT = WIDTH * 9 / 16;
// The first is the width everything is painted at, so WriteMedia encodes it without resizing.
// Heights follow in proportion: a portrait 768 high becomes 600 and 192, a news picture 576 high
// becomes 450 and 144, and a map 512 high becomes 400 and 128.
constexpr std::array WIDTHS = {WIDTH, 800, 256};

/// One kind of picture. "{}" stands for the body's name.
struct Kind {
    // The id ends the picture's own id and is what Paint and WritePicture compare to tell kinds
    // apart. A title or description may leave out "{}", as the map's description does, because fmt
    // ignores an argument that is not used.
    std::string_view id, title, description;
};
constexpr Kind PORTRAIT{"portrait", "{}", "{}, as Skyloom models it."};
constexpr Kind MAP{"map", "{}: map",
                   "Skyloom's model of the surface laid flat, with north up and longitude 0 in the middle."};
constexpr Kind INTERIOR{"interior", "{}: interior", "A quarter is cut away to show the layers inside."};

struct Picture {
    Kind kind;
    Step step;

    // Names the folder that WriteIndex lists the picture in. The prefix keeps a spacecraft's tag
    // apart from that of a body with the same text.
    std::string Tag() const { return (step.Verb() == "spacecraft" ? "sat" : "") + step.Text("body"); }
    // The portrait of Mars gets "medium_2_Mars_portrait". WritePicture names the document by this
    // and WriteIndex refers to it, so a change here reaches both.
    std::string Id() const { return fmt::format("medium_2_{}_{}", Tag(), kind.id); }
};

// Decides which pictures exist, for the painting jobs and the index alike, so that the index lists
// what the jobs write. A globe yields a portrait and then a map, a section yields an interior, and
// any other unnamed step yields a portrait.
std::vector<Picture> PicturesOf(const Recipe& recipe) {
    std::vector<Picture> pictures;
    for (const Step& step : recipe.steps) {
        // A step with a name of its own is the icon of a group.
        if (step.Has("name"))
            continue;
        pictures.push_back({step.Verb() == "section" ? INTERIOR : PORTRAIT, step});
        if (step.Verb() == "globe")
            pictures.push_back({MAP, step});
    }
    return pictures;
}

/// The portrait centred on a black canvas of that height.
Raster<Rgb> PaintPortrait(const Output& output, const Picture& picture, int height) {
    // The subject is a square of side `height`, which must not exceed WIDTH or the offset below
    // turns negative. At 768 it fills columns 128 to 895 of the canvas, and at 576 columns 224 to
    // 799.
    const Engine::Image subject = DrawPortrait(output, picture.step).Picture(height);
    auto canvas = Raster<Rgb>::Filled(WIDTH, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < height; ++x) {
            const Color color = subject.At(x, y).ToColor();
            // Over black, blending comes down to scaling the colour by its alpha, so soft edges
            // fade into the canvas.
            canvas.At(x + (WIDTH - height) / 2, y) = ToRgb(color) * color.a;
        }
    }
    return canvas;
}

Raster<Rgb> Paint(const Output& output, const Picture& picture) {
    // A map covers twice as many degrees of longitude as of latitude, so it is 1024 by 512 and
    // does not use HEIGHT.
    if (picture.kind.id == MAP.id)
        return MainMap(output, picture.step).Resized(WIDTH, WIDTH / 2);
    return PaintPortrait(output, picture, HEIGHT);
}

/// A news entry, pictured by its body's portrait. Its documents lie under "db/", the main document database, so that
/// an entry's document and the folder of its pictures do not share a path.
struct NewsEntry {
    // `body` has to equal the "body" text of a step that yields a portrait: the entry's documents
    // and pictures are written while that portrait is, whereas WriteNewsList lists the entry
    // regardless.
    std::string_view body, id, timestamp, title, description, linkTitle, link;
    /// A link to another of the maker's apps, without a title of its own.
    std::string_view appLink = {};
};
/// Newest last here; the list is served newest first, as the database's view sorts it.
constexpr std::array NEWS = {
    NewsEntry{"Mars", "2025_mars_opposition", "2025-01-08T09:00:00Z", "Mars at opposition",
              "On 16 January 2025 the Earth passes between the Sun and Mars. The red planet rises at sunset, stays up "
              "all night and shines brighter than any star but Sirius. Two weeks before, it was closest to us, 96 "
              "million kilometres away.",
              "Mars in the encyclopedia", "https://en.wikipedia.org/wiki/Mars"},
    NewsEntry{"Venus", "2025_venus_brilliancy", "2025-02-05T18:30:00Z", "Venus at its brightest",
              "In mid-February 2025 Venus is at its most brilliant in the evening sky. Through binoculars it is a thin "
              "crescent: it is coming round towards us, so we see more of its night side and less of its day side.",
              "Venus in the encyclopedia", "https://en.wikipedia.org/wiki/Venus"},
    NewsEntry{"Saturn", "2025_saturn_ring_plane", "2025-03-10T12:00:00Z", "Saturn's rings edge-on",
              "On 23 March 2025 the Earth crosses the plane of Saturn's rings, which are then seen edge-on and all but "
              "vanish. It happens about every fifteen years. Turn on the time machine and watch the rings close.",
              "Saturn's rings in the encyclopedia", "https://en.wikipedia.org/wiki/Rings_of_Saturn"},
    NewsEntry{"Jupiter", "2026_jupiter_opposition", "2026-01-02T07:00:00Z", "Jupiter at opposition",
              "On 10 January 2026 Jupiter is opposite the Sun in the sky, in Gemini. A small telescope shows its cloud "
              "belts and its four large moons, which change places from night to night.",
              "Jupiter in the encyclopedia", "https://en.wikipedia.org/wiki/Jupiter", "glimmerfold2://"},
    NewsEntry{"Moon", "2026_lunar_eclipse", "2026-02-20T10:00:00Z", "A total eclipse of the Moon",
              "On 3 March 2026 the full Moon passes through the Earth's shadow. For about an hour it glows a dull red, "
              "lit only by sunlight bent through the Earth's air. It is seen from East Asia, Australia, the Pacific "
              "and the Americas.",
              "Lunar eclipses in the encyclopedia", "https://en.wikipedia.org/wiki/Lunar_eclipse"},
};

// Has no kind at its end, unlike Picture::Id: "medium_2_2025_mars_opposition".
std::string NewsId(const NewsEntry& entry) {
    return "medium_2_" + std::string(entry.id);
}

/// The document of a picture with these texts, and its pictures at every width.
Json WriteMedia(const Output& output, const std::string& id, Json data, const Raster<Rgb>& painted) {
    // The painting must be WIDTH wide, as the heights below are worked out from that. The document
    // is returned and not written, because pictures and news entries put theirs in different
    // places.
    Json document{{"_id", id}, {"data", std::move(data)}};
    for (const int width : WIDTHS) {
        const int height = painted.height * width / WIDTH;
        const std::string size = fmt::format("{}x{}", width, height);
        document["_attachments"][size]["content_type"] = "image/jpeg";
        // The file's name is the attachment's key, so a reader of the document can find the
        // picture from `id` and `size`.
        output.Write(fmt::format("server/orvane-gallery-v2/{}/{}", id, size),
                     ToImage(width == WIDTH ? painted : painted.Resized(width, height)).EncodeJpeg(JPEG_QUALITY));
    }
    return document;
}

// Used for an entry's own document and for its row in the news list, which keeps the two alike.
Json NewsData(const NewsEntry& entry) {
    Json data{{"name", entry.title},
              {"description", entry.description},
              {"copyright", "Rendered by Skyloom; sources in its credits"},
              {"apps", "skyloom2 skyloom2free"},
              {"tags", "android desktop"},
              {"timestamp", entry.timestamp},
              {"startDate", entry.timestamp}};
    // The first push_back turns the missing "links" into an array. The same address is listed as
    // related here, with a title, and as canonical at the end; an app link goes between them, so
    // Jupiter's entry has three links and the others two.
    data["links"].push_back({{"href", entry.link}, {"rel", "related"}, {"title", entry.linkTitle}});
    if (!entry.appLink.empty())
        data["links"].push_back({{"href", entry.appLink}, {"rel", "related"}});
    data["links"].push_back({{"href", entry.link}, {"rel", "canonical"}});
    return data;
}

/// From the lines `"name_<body>" = "<name>";` of the English table.
std::string DisplayName(std::string_view table, const std::string& body) {
    // Splitting `"name_Mars" = "Mars";` at the quotes gives an empty field, name_Mars, the equals
    // sign, Mars and the semicolon, hence fields 1 and 3. The key is compared whole, and the first
    // match wins.
    for (const std::string_view line : Engine::Strings::Lines(table))
        if (const auto fields = Engine::Strings::Split(line, '"'); fields.size() > 3 && fields[1] == "name_" + body)
            return std::string(fields[3]);
    // A body without a name stops the job here, before its picture is painted.
    throw std::runtime_error("the table of names lacks " + body);
}

void WritePicture(const Output& output, const Picture& picture, const std::string& name) {
    const Raster<Rgb> painted = Paint(output, picture);
    // The format comes from the picture's kind, which is known only at run time, so fmt::runtime
    // is needed to pass it.
    const Json data{{"name", fmt::format(fmt::runtime(picture.kind.title), name)},
                    {"description", fmt::format(fmt::runtime(picture.kind.description), name)},
                    {"copyright", "Rendered by Skyloom; sources in its credits"}};
    output.Write("server/-/" + picture.Id(), WriteMedia(output, picture.Id(), data, painted).dump(1));
    // Only the portrait carries the news. Without this return, a globe's map would write the same
    // entries a second time.
    if (picture.kind.id != PORTRAIT.id)
        return;
    for (const NewsEntry& entry : NEWS)
        if (entry.body == picture.step.Text("body")) {
            const std::string id = NewsId(entry);
            // Drawn afresh at the news height, so the whole body fits the wide picture where a
            // crop of the taller portrait could cut it.
            const Json document = WriteMedia(output, id, NewsData(entry), PaintPortrait(output, picture, NEWS_HEIGHT));
            output.Write("server/db/orvane-gallery-v2/" + id, document.dump(1));
            output.Write("server/-/" + id, document.dump(1));
        }
}

/// The view of the folder "news", newest first. The documents are the same as the entries' own, without pictures.
void WriteNewsList(const Output& output) {
    Json rows = Json::array();
    // Nothing sorts by timestamp: the order served is the array's order reversed, so a new entry
    // belongs at the end of NEWS.
    for (auto entry = NEWS.rbegin(); entry != NEWS.rend(); ++entry) {
        Json document{{"_id", NewsId(*entry)}, {"data", NewsData(*entry)}, {"_attachments", Json::object()}};
        // Repeats WriteMedia's arithmetic with the same widths and height, so the keys match the
        // files written there: 1024x576, 800x450 and 256x144.
        for (const int width : WIDTHS)
            document["_attachments"][fmt::format("{}x{}", width, NEWS_HEIGHT * width / WIDTH)]["content_type"] =
                "image/jpeg";
        rows.push_back({{"id", NewsId(*entry)}, {"key", {"news", entry->timestamp}}, {"doc", std::move(document)}});
    }
    output.Write("server/db/orvane-gallery-v2/_design/api_v2/_view/media_by_folder_with_timestamp",
                 Json{{"total_rows", rows.size()}, {"offset", 0}, {"rows", rows}}.dump(1));
}

/// Every tag has a folder of its own name.
void WriteIndex(const Output& output, const std::vector<Recipe>& recipes) {
    // Gathers a body's pictures from all recipes into one folder, even if its portrait and its
    // interior come from different ones. The map also sorts the index by tag, whatever the order
    // of the recipes.
    std::map<std::string, Json> folders;
    for (const Recipe& recipe : recipes)
        for (const Picture& picture : PicturesOf(recipe))
            folders[picture.Tag()]["rows"].push_back({{"id", picture.Id()}});
    Json index;
    for (const auto& [tag, folder] : folders) {
        index["rows"].push_back({{"key", tag}, {"value", tag}, {"id", "folder_2_" + tag}});
        output.Write("server/-/folders/" + tag, folder.dump(1));
    }
    output.Write("server/-/tags/index.html", index.dump(1));
    output.Write("server/-/folders/index.html", index.dump(1));
}

/// A faint crescent on a faint ground.
void WritePlaceholders(const Output& output) {
    // Only the width goes into the file's name, so no two sizes may share one.
    for (const auto& [width, height] :
         {std::pair(142, 94), {168, 94}, {210, 158}, {480, 320}, {568, 320}, {1024, 768}}) {
        const float aspect = float(width) / float(height);
        const auto crescent = [aspect](Vector2 place) {
            // Measures x in the same unit as y, so the crescent stays round at every shape of
            // picture.
            place.x *= aspect;
            // A disc of radius 0.25 less one of radius 0.22 whose centre is about 0.12 away. Away
            // from that centre the lit part runs from about 0.10 to 0.25 and is thickest; towards
            // it the second disc reaches 0.34 and nothing is left.
            const bool lit = place.Magnitude() < 0.25f && (place - Vector2{0.11f, 0.05f}).Magnitude() > 0.22f;
            return WithAlpha(Grey(1), lit ? 0.25f : 0.06f);
        };
        const Engine::Bytes png = Draw(width, height, crescent, 3).EncodePng();
        output.Write(fmt::format("resources/Textures/Gallery/dummy_{}.png", width), png);
        // The pooled picture sprites start with this one.
        if (width == 210)
            output.Write("resources/InterfaceTextures/dummy_210.png", png);
    }
}

} // namespace

void AddGalleryJobs(JobList& jobs) {
    const Path poses = jobs.Source("portraits.txt");
    const Path names = jobs.GetSettings().source / "assets/streaming/Localization/en_name.strings";
    // Read while the jobs are being listed, because each recipe becomes a job of its own.
    const std::vector<Recipe> recipes = ReadRecipes(poses);
    for (const Recipe& recipe : recipes) {
        // Takes its recipe's text as the variant and does not list the whole file of poses as an
        // input; the index, which covers every recipe, does.
        jobs.Add({.name = "gallery/" + recipe.name,
                  .inputs = {names},
                  .needs = PortraitNeeds(recipe),
                  .variant = recipe.text,
                  .run = [=](const Output& output) {
                      const std::string table = ReadText(names);
                      for (const Picture& picture : PicturesOf(recipe))
                          WritePicture(output, picture, DisplayName(table, picture.step.Text("body")));
                  }});
    }
    jobs.Add({.name = "gallery/index", .inputs = {poses}, .run = [=](const Output& output) {
                  WriteIndex(output, recipes);
              }});
    // The entries are constants in the code, so this job has no inputs.
    jobs.Add({.name = "gallery/news", .run = WriteNewsList});
    jobs.Add({.name = "gallery/placeholders", .run = WritePlaceholders});
}

} // namespace Bake
