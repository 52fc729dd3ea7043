// The interface's sprites at every pixel scale, from the tables in assets/source/sprites. docs/interface.md describes
// their language.
#include "bake/framework/job.h"
#include "bake/interface/sprite_canvas.h"
#include "engine/base/strings.h"
#include "engine/text/font_face.h"

#include <fmt/format.h>
#include <sstream>

namespace Bake {
namespace {

using namespace Engine;
using Numbers = const std::vector<float>&;

constexpr const char* ICON_FONT = "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf";

std::vector<Vector2> Points(Numbers numbers) {
    std::vector<Vector2> points;
    for (std::size_t i = 1; i < numbers.size(); i += 2)
        points.push_back({numbers[i - 1], numbers[i]});
    return points;
}

struct Shape {
    std::string_view name;
    /// The least number of arguments.
    std::size_t arguments;
    SpriteCanvas::Distance (*make)(Numbers);
};

constexpr Shape SHAPES[] = {{"line", 4, [](Numbers n) { return SpriteCanvas::Polyline(Points(n)); }},
                            {"polygon", 6, [](Numbers n) { return SpriteCanvas::Polygon(Points(n)); }},
                            {"circle", 3,
                             [](Numbers n) {
                                 return SpriteCanvas::Circle({n[0], n[1]}, n[2]);
                             }},
                            {"ellipse", 5,
                             [](Numbers n) {
                                 return SpriteCanvas::Ellipse({n[0], n[1]}, {n[2], n[3]}, n[4]);
                             }},
                            {"arc", 5,
                             [](Numbers n) {
                                 return SpriteCanvas::Arc({n[0], n[1]}, n[2], n[3], n[4]);
                             }},
                            {"box", 5,
                             [](Numbers n) {
                                 return SpriteCanvas::RoundedBox({n[0], n[1]}, {n[2], n[3]}, n[4]);
                             }},
                            {"star", 5, [](Numbers n) {
                                 return SpriteCanvas::Star({n[0], n[1]}, n[2], n[3], int(n[4]));
                             }}};

struct Setting {
    std::string_view name;
    std::size_t arguments;
    void (*apply)(SpriteCanvas&, Numbers);
};

constexpr Setting SETTINGS[] = {
    {"grid", 1, [](SpriteCanvas& canvas, Numbers n) { canvas.pixelsPerUnit = float(canvas.Width()) / n[0]; }},
    {"width", 1, [](SpriteCanvas& canvas, Numbers n) { canvas.strokeWidth = n[0]; }},
    {"alpha", 1, [](SpriteCanvas& canvas, Numbers n) { canvas.opacity = n[0]; }},
    {"blur", 1, [](SpriteCanvas& canvas, Numbers n) { canvas.softness = n[0]; }},
    {"fade", 4,
     [](SpriteCanvas& canvas, Numbers n) {
         const Vector2 from{n[0], n[1]}, span = Vector2{n[2], n[3]} - from;
         canvas.Mask(
             [&](Vector2 p) { return Mathf::SmoothStep(1, 0, Vector2::Dot(p - from, span) / span.SqrMagnitude()); });
     }},
    {"sweep", 2, [](SpriteCanvas& canvas, Numbers n) {
         canvas.Mask([&](Vector2 p) { return SpriteCanvas::AngleOf(p - Vector2{n[0], n[1]}) / 360; });
     }}};

/// Fills the canvas with the icon, which the font makes a ligature of its name.
void DrawIcon(SpriteCanvas& canvas, const FontFace* font, const std::string& name) {
    if (!font)
        return;
    std::vector<ShapedGlyph> glyphs;
    font->Shape(Strings::DecodeUtf8(name), false, glyphs);
    if (glyphs.size() != 1)
        throw std::invalid_argument("the icon font has no \"" + name + '"');
    const int size = std::min(canvas.Width(), canvas.Height());
    const GlyphBitmap bitmap = font->Rasterize(glyphs[0].id, size, 0, Hinting::None);
    const int left = (canvas.Width() - size) / 2 + bitmap.left;
    const int bottom = (canvas.Height() + size) / 2 - 1 - bitmap.bottom;
    for (int y = 0; y < bitmap.height; ++y)
        for (int x = 0; x < bitmap.width; ++x)
            canvas.Paint(left + x, bottom - y, float(bitmap.pixels[std::size_t(y) * bitmap.width + x]) / 255);
}

void RunStep(SpriteCanvas& canvas, const FontFace* iconFont, std::string_view step) {
    std::istringstream words{std::string(step)};
    std::string word;
    words >> word;
    const auto takeWord = [&](std::string_view wanted) { return word == wanted && words >> word; };
    canvas.erasing = takeWord("erase");
    const bool filled = takeWord("fill");
    if (takeWord("icon"))
        return DrawIcon(canvas, iconFont, word);

    std::vector<float> numbers;
    for (float number = 0; words >> number;)
        numbers.push_back(number);
    for (const Shape& shape : SHAPES)
        if (shape.name == word && numbers.size() >= shape.arguments && words.eof())
            return filled ? canvas.Fill(shape.make(numbers)) : canvas.Stroke(shape.make(numbers));
    for (const Setting& setting : SETTINGS)
        if (setting.name == word && numbers.size() == setting.arguments && words.eof())
            return setting.apply(canvas, numbers);
    throw std::invalid_argument(fmt::format("cannot draw \"{}\"", Strings::Trim(step)));
}

void BakeSprite(const Output& output, const FontFace* iconFont, std::string_view line) {
    std::istringstream fields{std::string(line)};
    std::string name, steps;
    int width = 0, height = 0;
    if (!std::getline(fields >> name >> width >> height, steps) || std::min(width, height) <= 0 || width % 2 ||
        height % 2)
        throw std::invalid_argument("expected a name, an even width and height, and what to draw");
    for (const float scale : SpriteCanvas::PIXEL_SCALES) {
        SpriteCanvas canvas(int(float(width) * scale), int(float(height) * scale), scale);
        for (const std::string_view step : Strings::Split(steps, ';'))
            RunStep(canvas, iconFont, step);
        output.Write(fmt::format("resources/Textures/Interface/{}@{}.png", name, scale), canvas.ToImage().EncodePng());
    }
}

void BakeTable(const Output& output, const Path& table, bool hasIconFont) {
    const auto iconFont = hasIconFont ? FontFace::FromFile(ReadBytes(ICON_FONT)) : nullptr;
    const std::string text = ReadText(table);
    const std::vector<std::string_view> lines = Strings::Lines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = Strings::Trim(lines[i]);
        try {
            if (!line.empty() && !line.starts_with('#'))
                BakeSprite(output, iconFont.get(), line);
        } catch (const std::invalid_argument& problem) {
            throw SourceError(table, i + 1, problem.what());
        }
    }
}

} // namespace

void AddInterfaceSpriteJobs(JobList& jobs) {
    const bool hasIconFont = jobs.HasPackage("fonts-material-design-icons-iconfont", ICON_FONT);
    for (const Path& name : FilesUnder(jobs.Source("sprites"))) {
        const Path table = jobs.Source("sprites" / name);
        jobs.Add({.name = "interface/" + name.stem().string(),
                  .inputs = {table, ICON_FONT},
                  .run = [=](const Output& output) { BakeTable(output, table, hasIconFont); }});
    }
}

} // namespace Bake
