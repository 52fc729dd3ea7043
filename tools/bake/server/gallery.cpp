/// The server tree's picture gallery (each body's portrait, map and interior), and the app's placeholders for it.
#include "bake/pictures/portraits.h"
#include "engine/base/strings.h"

#include <fmt/core.h>
#include <nlohmann/json.hpp>

namespace Bake {
namespace {

using Json = nlohmann::ordered_json;

constexpr int WIDTH = 1024, HEIGHT = 768, JPEG_QUALITY = 88;
constexpr std::array WIDTHS = {WIDTH, 800, 256};

/// One kind of picture. "{}" stands for the body's name.
struct Kind {
    std::string_view id, title, description;
};
constexpr Kind PORTRAIT{"portrait", "{}", "{}, as Skyloom models it."};
constexpr Kind MAP{"map", "{}: map",
                   "Skyloom's model of the surface laid flat, with north up and longitude 0 in the middle."};
constexpr Kind INTERIOR{"interior", "{}: interior", "A quarter is cut away to show the layers inside."};

struct Picture {
    Kind kind;
    Step step;

    std::string Tag() const { return (step.Verb() == "spacecraft" ? "sat" : "") + step.Text("body"); }
    std::string Id() const { return fmt::format("medium_2_{}_{}", Tag(), kind.id); }
};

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

Raster<Rgb> Paint(const Output& output, const Picture& picture) {
    if (picture.kind.id == MAP.id)
        return MainMap(output, picture.step).Resized(WIDTH, WIDTH / 2);
    const Engine::Image subject = DrawPortrait(output, picture.step).Picture(HEIGHT);
    auto canvas = Raster<Rgb>::Filled(WIDTH, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < HEIGHT; ++x) {
            const Color color = subject.At(x, y).ToColor();
            canvas.At(x + (WIDTH - HEIGHT) / 2, y) = ToRgb(color) * color.a;
        }
    }
    return canvas;
}

/// From the lines `"name_<body>" = "<name>";` of the English table.
std::string DisplayName(std::string_view table, const std::string& body) {
    for (const std::string_view line : Engine::Strings::Lines(table))
        if (const auto fields = Engine::Strings::Split(line, '"'); fields.size() > 3 && fields[1] == "name_" + body)
            return std::string(fields[3]);
    throw std::runtime_error("the table of names lacks " + body);
}

void WritePicture(const Output& output, const Picture& picture, const std::string& name) {
    Json document{{"_id", picture.Id()},
                  {"data",
                   {{"name", fmt::format(fmt::runtime(picture.kind.title), name)},
                    {"description", fmt::format(fmt::runtime(picture.kind.description), name)},
                    {"copyright", "Rendered by Skyloom; sources in its credits"}}}};
    const Raster<Rgb> painted = Paint(output, picture);
    for (const int width : WIDTHS) {
        const int height = painted.height * width / WIDTH;
        const std::string size = fmt::format("{}x{}", width, height);
        document["_attachments"][size]["content_type"] = "image/jpeg";
        output.Write("server/orvane-gallery-v2/" + picture.Id() + "/" + size,
                     ToImage(width == WIDTH ? painted : painted.Resized(width, height)).EncodeJpeg(JPEG_QUALITY));
    }
    output.Write("server/-/" + picture.Id(), document.dump(1));
}

/// Every tag has a folder of its own name.
void WriteIndex(const Output& output, const std::vector<Recipe>& recipes) {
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
    for (const auto& [width, height] :
         {std::pair(142, 94), {168, 94}, {210, 158}, {480, 320}, {568, 320}, {1024, 768}}) {
        const float aspect = float(width) / float(height);
        const auto crescent = [aspect](Vector2 place) {
            place.x *= aspect;
            const bool lit = place.Magnitude() < 0.25f && (place - Vector2{0.11f, 0.05f}).Magnitude() > 0.22f;
            return WithAlpha(Grey(1), lit ? 0.25f : 0.06f);
        };
        output.Write(fmt::format("resources/Textures/Gallery/dummy_{}.png", width),
                     Draw(width, height, crescent, 3).EncodePng());
    }
}

} // namespace

void AddGalleryJobs(JobList& jobs) {
    const Path poses = jobs.Source("portraits.txt");
    const Path names = jobs.GetSettings().source / "assets/streaming/Localization/en_name.strings";
    const std::vector<Recipe> recipes = ReadRecipes(poses);
    for (const Recipe& recipe : recipes) {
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
    jobs.Add({.name = "gallery/placeholders", .run = WritePlaceholders});
}

} // namespace Bake
