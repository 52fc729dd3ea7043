/// The splash picture: the app's name over a sunrise seen from orbit.
#include "bake/framework/job.h"
#include "bake/imaging/dds.h"
#include "bake/imaging/globe.h"
#include "bake/pictures/picture.h"
#include "engine/base/quaternion.h"
#include "engine/base/random.h"

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_truetype.h>

namespace Bake {
namespace {

constexpr const char* FONT = "/usr/share/fonts/opentype/inter/Inter-ExtraLight.otf";
constexpr std::string_view NAME = "SKYLOOM";
/// The logo's size in pixels, and the width it gets in a splash picture whose shorter side is 1080.
constexpr int LOGO_WIDTH = 1024, LOGO_HEIGHT = 192, SHOWN_LOGO_WIDTH = 760;

/// Places in the picture are measured from its centre, in halves of its longer side.
constexpr float EARTH_RADIUS = 1.7f;

// Decoded once and shared by all the pictures of a bake.
struct EarthMaps {
    Raster<Rgb> day, night, clouds;
};

// Gives the coverage of the name, centred across the logo, with row 0 at the bottom. Overlapping
// letters add up, so values may exceed 1 and users must clamp them.
Raster<float> Lettering() {
    constexpr float SPACING = 46;
    // stb_truetype keeps a pointer into these bytes, not a copy, so they must live as long as
    // `font` is in use.
    const Engine::Bytes file = ReadBytes(FONT);
    stbtt_fontinfo font{};
    if (!stbtt_InitFont(&font, file.data(), 0))
        throw std::runtime_error(std::string(FONT) + " is not a font");
    const float scale = stbtt_ScaleForMappingEmToPixels(&font, 142);
    const auto advanceOf = [&](char letter) {
        int advance = 0;
        stbtt_GetCodepointHMetrics(&font, letter, &advance, nullptr);
        // The font gives advances in its own units, so they are scaled to pixels before the
        // spacing is added.
        return advance * scale + SPACING;
    };

    // Each advance ends in a gap, the last one too; the extra half gap here makes up for it. If
    // the advances add up to 700, the pen starts at 535 - 350 = 185 and the last letter ends at
    // 185 + 700 - 46 = 839, which leaves 185 on the right as well.
    float pen = (LOGO_WIDTH + SPACING) / 2;
    for (const char letter : NAME)
        pen -= advanceOf(letter) / 2;
    auto cover = Raster<float>::Filled(LOGO_WIDTH, LOGO_HEIGHT);
    constexpr int BASELINE = 44;
    for (const char letter : NAME) {
        int left = 0, top = 0, right = 0, bottom = 0;
        stbtt_GetCodepointBitmapBox(&font, letter, scale, scale, &left, &top, &right, &bottom);
        auto glyph = Raster<std::uint8_t>::Filled(right - left, bottom - top);
        stbtt_MakeCodepointBitmap(&font, glyph.values.data(), glyph.width, glyph.height, glyph.width, scale, scale,
                                  letter);
        for (int y = 0; y < glyph.height; ++y) {
            // Glyph rows run downwards and the raster's upwards: with a top of -100, row 0 of the
            // glyph lands on row 144. Only the whole index is checked, not the column, so the name
            // has to fit within LOGO_WIDTH.
            for (int x = 0; x < glyph.width; ++x)
                cover.values.at((BASELINE - top - y) * LOGO_WIDTH + int(pen) + left + x) += glyph.At(x, y) / 255.0f;
        }
        // The pen keeps its fraction and is cut to a whole pixel only when drawing, so rounding
        // does not add up along the name.
        pen += advanceOf(letter);
    }
    return cover;
}

/// Europe's lights, with the midnight sun on the northern horizon. `offset` is from the Earth's centre, in its radii.
Rgb Ground(const EarthMaps& earth, Vector2 offset) {
    // This turns a direction seen by the viewer into one on the Earth, so unlike a pose it is not
    // inverted.
    static const auto VIEW = Engine::Quaternion::LookRotation(-DirectionOf(-13, 10));
    // The limb is blended over a pixel on either side, so `offset` can be slightly longer than 1;
    // the clamp keeps the root from being NaN.
    const Vector3 normal = Vector3::From(offset, -std::sqrt(std::max(1 - offset.SqrMagnitude(), 0.0f)));
    const Vector2 uv = UvOf(VIEW * normal);
    const float cloud = earth.clouds.Sample(uv).x;
    // The sun stands behind the Earth and a little above: the dot product is 0.32 at the top of
    // the limb, almost full day, and -0.947 at the middle of the disc, full night.
    const float day = Ramp(-0.25f, 0.35f, Vector3::Dot(normal, {0, 0.32f, 0.947f}));
    const Rgb lit = Vector3::Scale(Mix(earth.day.Sample(uv), Grey(1), cloud),
                                   Mix(Rgb{0.05f, 0.08f, 0.16f}, Rgb{0.6f, 0.62f, 0.75f}, day));
    // City lights fade as day comes, and full cloud leaves 40% of them.
    return lit + earth.night.Sample(uv) * ((1 - day) * (1 - 0.6f * cloud) * 1.2f);
}

Raster<Rgb> Sunrise(const EarthMaps& earth, int width, int height) {
    const float unit = std::max(width, height) / 2.0f;
    // The centre lies exactly one radius below the sun, which puts the sun on the horizon. At 1920
    // by 1080 the unit is 960 pixels and the sun's y is -0.169; at 1080 by 1920 it is -0.3.
    const Vector2 sun{0, -0.3f * height / 2 / unit}, centre = sun - Vector2{0, EARTH_RADIUS};
    auto picture = Raster<Rgb>::From(width, height, [&](Vector2 uv) {
        const Vector2 p = Vector2{(uv.x - 0.5f) * width, (uv.y - 0.5f) * height} / unit;
        const float altitude = (p - centre).Magnitude() - EARTH_RADIUS, fromSun = (p - sun).Magnitude();
        Rgb light = Rgb{0.008f, 0.014f, 0.035f} * (1 + 2.5f * std::exp(-3 * std::max(altitude, 0.0f)));
        // Ground is worked out only where it can show, and is mixed in from one pixel above the
        // horizon to one below to smooth the edge.
        if (altitude < 1 / unit)
            light = Mix(light, Ground(earth, (p - centre) / EARTH_RADIUS), Ramp(1 / unit, -1 / unit, altitude));
        const float air = std::exp(-std::abs(altitude) * (altitude > 0 ? 60 : 42));
        light += Rgb{0.16f, 0.42f, 1} * (air * (0.45f + 1.2f * Bell(p.x, 0.6f)));
        light += Rgb{1, 0.52f, 0.2f} * (1.6f * Bell(altitude, 0.005f) * Bell(p.x, 0.3f));
        light += Rgb{1, 0.86f, 0.68f} * (5 * std::exp(-fromSun * 60) + 0.5f * std::exp(-fromSun * 9));
        // An exposure curve that nears 1 without reaching it, so the glow round the sun does not
        // clip: light of 1 gives 0.73 and light of 5 gives 0.998.
        return Vector3::One() - Rgb{std::exp(-1.3f * light.x), std::exp(-1.3f * light.y), std::exp(-1.3f * light.z)};
    });

    // A little grain keeps the dark gradients from showing as bands.
    Engine::Random random(3);
    for (Rgb& color : picture.values)
        color += Grey(random.Range(-0.008f, 0.008f));
    // One star for every 2500 pixels, 829 at 1920 by 1080. Stars share the generator with the
    // grain, so an added or dropped draw above moves all of them.
    for (int i = 0; i < width * height / 2500; ++i) {
        // The margin leaves room for the neighbours that the 3 by 3 spot below touches.
        const int x = random.Range(1, width - 1), y = random.Range(1, height - 1);
        const float altitude =
            (Vector2{x - width / 2.0f, y - height / 2.0f} / unit - centre).Magnitude() - EARTH_RADIUS;
        // The seventh power keeps most stars faint: a draw of 0.5 gives about 0.085, a draw of 1
        // gives 0.78. The ramp takes them to nothing near the horizon, so none shows over the
        // Earth.
        const float brightness = (0.08f + 0.7f * std::pow(random.Value(), 7.0f)) * Ramp(0.03f, 0.3f, altitude);
        for (int cell = 0; cell < 9; ++cell) {
            const int dx = cell % 3 - 1, dy = cell / 3 - 1;
            picture.At(x + dx, y + dy) += Rgb{0.9f, 0.95f, 1} * (brightness * Bell(std::hypot(dx, dy), 0.9f));
        }
    }
    return picture;
}

void WriteName(Raster<Rgb>& picture, const Raster<float>& lettering) {
    // Multiplying before dividing matters in whole numbers: 192 * 760 / 1024 gives 142 rows.
    const Raster<float> name = lettering.Resized(SHOWN_LOGO_WIDTH, LOGO_HEIGHT * SHOWN_LOGO_WIDTH / LOGO_WIDTH);
    // The middle of the name sits 58% of the way up, so at a height of 1080 it starts at row 626 -
    // 71 = 555.
    const int left = (picture.width - name.width) / 2, bottom = picture.height * 58 / 100 - name.height / 2;
    for (int y = 0; y < name.height; ++y) {
        for (int x = 0; x < name.width; ++x) {
            Rgb& color = picture.At(left + x, bottom + y);
            color = Mix(color, Grey(1), Engine::Mathf::Clamp01(name.At(x, y)));
        }
    }
}

void BakeSplash(const Output& output) {
    const auto read = [&](const char* kind) {
        return DecodeDds(ReadBytes(output.Needed("bodies/Earth") / "streaming/DDSTextures" / kind / "Earth00.dds"),
                         2048);
    };
    const EarthMaps earth{read("Main"), read("Night"), read("Clouds")};
    const Raster<float> lettering = Lettering();
    const std::string folder = "resources/InterfaceTextures/";

    // The shapes are 4:3, 3:2 and 16:9. The index goes into the file name, so 1080 by 1620 is
    // skyloom1p.jpg, and reordering the sides would rename the pictures and resize Sunrise.jpg.
    constexpr int SHORT_SIDE = 1080, LONG_SIDES[] = {1440, 1620, 1920};
    for (std::size_t shape = 0; shape < std::size(LONG_SIDES); ++shape) {
        for (const bool wide : {true, false}) {
            Raster<Rgb> picture =
                wide ? Sunrise(earth, LONG_SIDES[shape], SHORT_SIDE) : Sunrise(earth, SHORT_SIDE, LONG_SIDES[shape]);
            WriteName(picture, lettering);
            output.Write(folder + "skyloom" + std::to_string(shape) + (wide ? "l" : "p") + ".jpg",
                         ToImage(picture).EncodeJpeg(95));
        }
    }

    // The seed is fixed, so this is the widest landscape picture again, star for star, without the
    // name.
    output.Write(folder + "Sunrise.jpg", ToImage(Sunrise(earth, LONG_SIDES[2], SHORT_SIDE)).EncodeJpeg(95));
    // White everywhere, with the letters only in the alpha, so that their soft edges do not pick
    // up a dark fringe.
    const auto logo = [&](Vector2 p) { return WithAlpha(Grey(1), lettering.Sample((p + Vector2::One()) / 2)); };
    output.Write(folder + "Logo.png", Draw(LOGO_WIDTH, LOGO_HEIGHT, logo).EncodePng());
}

} // namespace

void AddSplashJobs(JobList& jobs) {
    jobs.Add({.name = "splash", .inputs = {FONT}, .needs = {"bodies/Earth"}, .run = BakeSplash});
}

} // namespace Bake
