// Nothing of a movie's stage crosses the subtitle that is speaking, or is cut by the window's edge, in any of the
// packaged movies, at a landscape, an upright and a small old window. It is measured on the stage itself, not on a
// picture: at each moment every stage camera that draws into the window projects what it draws, and
// - every label's text box, as drawn (its growth on an upright window included), must lie whole inside the window and
//   clear of the subtitle's band by `BAND_MARGIN` (its line box, across the window and as tall as its words' lines);
// - every body's disc must lie whole inside the window and clear of the subtitle. A body whose disc is wider than the
//   window's shorter side is a backdrop that the stage means to crop (the Sun's surface close up, a globe filling
//   the view): it is let through, edges and band alike. One wholly outside the window is not seen, and passes too.
//   A body that its stage marks `cropped` is meant to stand part out of the window: its edges are let through, the
//   subtitle's band is not.
// - every prop's triangles (a picture's by the part of it that is drawn, not its clear margins) must keep clear of the
//   subtitle. A prop wider than the window, such as a grid, a band across the sky or an orbit seen from inside, is
//   a backdrop and is let through; a prop may run off the window's edge, as lines and rays do.
// A label, body or prop that is faded out, switched off or behind the camera is not on the screen, and is not checked.
// What covers what is not measured: a thing hidden behind an opaque card is still counted where it stands.
// The moments are five of every cue, from a tenth to nine tenths of it, while its subtitle is up, and the middle of
// every pause between cues, where only the edges are measured: the camera's moves between the cues' middles are
// where things sweep through the band.
//
// One test runs one movie at one size: `ctest -R 'MovieClearBand.*Movie03'` takes movie 3's alone.
//
// A dense pass, for a developer looking for what falls between those moments (a quick swing of the camera):
//   SKYLOOM_BAND_STEP=0.1 ctest --preset release -R 'MovieClearBand.*Movie06' --output-on-failure
// measures a moment every 0.1 s (any step from 0.01 s) from the movie's start to its end, the band being the
// subtitle of the cue that is up then (none between cues, and none while a cue's subtitle fades in or out). Add
// SKYLOOM_BAND_SPAN=67-69 to measure only from 67 to 69 s. A dense pass reports each object that goes wrong once
// for every span of moments in which it does, with the cue and the first and last seconds
// ("... is cut by the window's edge from 67.50 to 67.60 s, 2 moments, in MOVIE06_LINE14"), keeps a picture at each
// span's first moment, and does not ask that every known fault be met (the entries' spans are measured at the usual
// moments, and a step may pass over one). It takes about ten times as long as the usual moments at a 0.1 s step.
#include "core/localization/localization.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/texture.h"
#include "engine/host/screen.h"
#include "engine/resources/image.h"
#include "engine/resources/resources.h"
#include "engine/scene/scene.h"
#include "engine/text/text_mesh.h"
#include "journeys/movie_checks.h"
#include "movies/bodies/planet_fake.h"
#include "movies/catalogue/shelf.h"
#include "movies/player/form_movie.h"
#include "movies/stage/billboard.h"
#include "movies/stage/stage_label.h"
#include "movies/texts/movie_text_file.h"
#include "support/app/app_driver.h"
#include "support/app/scene_parts.h"
#include "ui/text/sprite_text.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Orvane::Skyloom {
namespace {

using namespace Engine;
using namespace Testing;
using namespace Testing::MovieChecks;

/// Pixels kept clear round the subtitle's band.
constexpr float BAND_MARGIN = 6;
/// A label fainter than this is fading away, and not read.
constexpr float LEAST_ALPHA = 0.1f;
/// A label or body may reach this many pixels past the window's edge: its box's rounding, not a cut.
constexpr float EDGE_SLACK = 1;
/// Seconds between two cues that make a pause worth a look of its own.
constexpr double PAUSE = 0.6;

/// The seconds between two moments of a dense pass, from `SKYLOOM_BAND_STEP`, and the span it measures, from
/// `SKYLOOM_BAND_SPAN` ("from-to" in seconds): no step (0) measures the usual moments.
struct Dense {
    double step = 0;
    double from = 0, to = 1e9;

    static Dense FromEnvironment() {
        Dense dense;
        if (const char* step = std::getenv("SKYLOOM_BAND_STEP")) {
            char* end = nullptr;
            const double seconds = std::strtod(step, &end);
            if (end != step && seconds >= 0.01)
                dense.step = seconds;
        }
        if (const char* span = std::getenv("SKYLOOM_BAND_SPAN")) {
            char* end = nullptr;
            const double from = std::strtod(span, &end);
            if (end != span && *end == '-') {
                char* last = nullptr;
                const double to = std::strtod(end + 1, &last);
                if (last != end + 1 && to > from)
                    dense.from = from, dense.to = to;
            }
        }
        return dense;
    }
};

struct Size {
    int movie;
    int width, height;
};

/// Cut by the window's edge, or crossing the subtitle.
enum class Fault { Cut, Crosses };

/// A known fault of a stage, not yet mended: the movie, the window, what goes wrong, the object's path under the
/// player and the span of seconds in which the measure finds it, with the reason. Only that object, at that size, in
/// that way and in that span is let through: anything else still fails. Clear an entry once its stage is mended.
struct KnownFault {
    int movie;
    int width, height;
    Fault fault;
    std::string_view object;
    double from, to;
    std::string_view reason;
};

/// The stages' known faults, to be cleared one by one.
constexpr KnownFault KNOWN_FAULTS[] = {
    {1, 720, 1280, Fault::Cut, "Movie/bodies/Earth", 32.44, 32.54,
     "the row still slides in early in LINE08, as the parade means: the Earth enters by the right edge with it"},
    {1, 720, 1280, Fault::Cut, "Movie/bodies/Jupiter", 76.95, 77.05,
     "the row slides on between LINE18 and LINE19, as the parade means: Jupiter passes the right edge with it"},
    {1, 720, 1280, Fault::Cut, "Movie/bodies/Mars", 27.69, 27.79,
     "the row slides in at LINE07's start, as the parade means: Mars enters by the right edge with it"},
    {1, 720, 1280, Fault::Cut, "Movie/bodies/Mercury", 17.87, 17.97,
     "the row slides on at LINE04's end, as the parade means: Mercury leaves by the edge with it"},
    {1, 720, 1280, Fault::Cut, "Movie/bodies/Sun", 85.59, 86.37,
     "the Sun slides in by the right edge with the row at LINE21's start, as the parade means"},
    {1, 800, 600, Fault::Crosses, "Movie/bodies/Sun", 99.32, 100.25,
     "the zoom between the keyed views of the whole Sun (98.5 s) and its upper limb (101.25 s) grows the disc down "
     "through the band before it fills the window"},
    {1, 800, 600, Fault::Cut, "Movie/bodies/Earth", 32.44, 32.54,
     "the row still slides in early in LINE08, as the parade means: the Earth enters by the right edge with it"},
    {1, 800, 600, Fault::Cut, "Movie/bodies/Jupiter", 76.95, 77.05,
     "the row slides on between LINE18 and LINE19, as the parade means: Jupiter passes the right edge with it"},
    {1, 800, 600, Fault::Cut, "Movie/bodies/Mars", 27.69, 27.79,
     "the row slides in at LINE07's start, as the parade means: Mars enters by the right edge with it"},
    {1, 800, 600, Fault::Cut, "Movie/bodies/Mercury", 17.87, 17.97,
     "the row slides on at LINE04's end, as the parade means: Mercury leaves by the edge with it"},
    {1, 800, 600, Fault::Cut, "Movie/bodies/Moon", 10.20, 10.30,
     "the row slides on at LINE02's end, as the parade means: the Moon leaves by the right edge with it"},
    {1, 800, 600, Fault::Cut, "Movie/bodies/Sun", 85.59, 86.37,
     "the Sun slides in by the right edge with the row at LINE21's start, as the parade means"},
    {1, 800, 600, Fault::Cut, "Movie/bodies/Sun", 100.15, 100.25,
     "the zoom to the Sun's upper limb at LINE25's start grows the disc out by the bottom corner before it fills the "
     "view"},
    {1, 800, 600, Fault::Cut, "Movie/bodies/Uranus", 60.80, 60.90,
     "the row slides on at LINE14's end, as the parade means: Uranus leaves by the right edge with it"},
    {1, 1280, 720, Fault::Crosses, "Movie/bodies/Sun", 99.32, 99.42,
     "the zoom between the keyed views of the whole Sun (98.5 s) and its upper limb (101.25 s) grows the disc down "
     "through the band before it fills the window"},
    {1, 1280, 720, Fault::Crosses, "Movie/prominences/loop5", 99.32, 99.42,
     "the zoom to the Sun's upper limb carries its lower-left prominence down through the band"},
    {1, 1280, 720, Fault::Cut, "Movie/bodies/Earth", 32.44, 32.54,
     "the row still slides in early in LINE08, as the parade means: the Earth enters by the right edge with it"},
    {1, 1280, 720, Fault::Cut, "Movie/bodies/Jupiter", 76.95, 77.05,
     "the row slides on between LINE18 and LINE19, as the parade means: Jupiter passes the right edge with it"},
    {1, 1280, 720, Fault::Cut, "Movie/bodies/Mars", 27.69, 27.79,
     "the row slides in at LINE07's start, as the parade means: Mars enters by the right edge with it"},
    {1, 1280, 720, Fault::Cut, "Movie/bodies/Mercury", 17.87, 17.97,
     "the row slides on at LINE04's end, as the parade means: Mercury leaves by the edge with it"},
    {1, 1280, 720, Fault::Cut, "Movie/bodies/Moon", 10.20, 10.30,
     "the row slides on at LINE02's end, as the parade means: the Moon leaves by the right edge with it"},
    {1, 1280, 720, Fault::Cut, "Movie/bodies/Sun", 85.59, 86.37,
     "the Sun slides in by the right edge with the row at LINE21's start, as the parade means"},
    {1, 1280, 720, Fault::Cut, "Movie/bodies/Uranus", 60.80, 60.90,
     "the row slides on at LINE14's end, as the parade means: Uranus leaves by the right edge with it"},
    {5, 800, 600, Fault::Crosses, "movie/moon_orbita", 52.81, 52.91,
     "the orbit stays while the camera comes down to the Earth, as it must, and only once the barycentre's name has "
     "gone (so that the name is not drawn huge as it fades): in a landscape window its ring, growing past the window, "
     "sweeps out through the band"},
    {5, 1280, 720, Fault::Crosses, "movie/moon_orbita", 52.81, 52.91,
     "the orbit stays while the camera comes down to the Earth, as it must, and only once the barycentre's name has "
     "gone (so that the name is not drawn huge as it fades): in a landscape window its ring, growing past the window, "
     "sweeps out through the band"},
};

/// The entries of KNOWN_FAULTS that the measure has met in this run.
std::vector<const KnownFault*>& Met() {
    static std::vector<const KnownFault*> met;
    return met;
}

bool Known(const Size& size, Fault what, std::string_view object, double seconds) {
    for (const KnownFault& fault : KNOWN_FAULTS)
        if (fault.movie == size.movie && fault.width == size.width && fault.height == size.height &&
            fault.fault == what && fault.object == object && seconds >= fault.from && seconds <= fault.to) {
            Met().push_back(&fault);
            return true;
        }
    return false;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

/// Whether the disc in the square `box` meets the part of `rect` inside the window: a large disc standing out at a
/// corner may have its square's corner on the band and its edge well off it.
bool DiscOverlap(const Rect& box, const Rect& rect, int width, int height) {
    const float left = std::max(rect.x, 0.0f), right = std::min(rect.x + rect.width, float(width));
    const float bottom = std::max(rect.y, 0.0f), top = std::min(rect.y + rect.height, float(height));
    if (left >= right || bottom >= top)
        return false;
    const float radius = box.width / 2, x = box.x + radius, y = box.y + radius;
    const float dx = x - std::clamp(x, left, right), dy = y - std::clamp(y, bottom, top);
    return dx * dx + dy * dy < radius * radius;
}

Rect Grown(const Rect& rect, float by) {
    return {rect.x - by, rect.y - by, rect.width + 2 * by, rect.height + 2 * by};
}

/// Whole inside the window, within the slack.
bool Inside(const Rect& rect, int width, int height) {
    return rect.x >= -EDGE_SLACK && rect.y >= -EDGE_SLACK && rect.x + rect.width <= float(width) + EDGE_SLACK &&
           rect.y + rect.height <= float(height) + EDGE_SLACK;
}

bool Outside(const Rect& rect, int width, int height) {
    return rect.x + rect.width <= 0 || rect.y + rect.height <= 0 || rect.x >= float(width) || rect.y >= float(height);
}

std::string PathOf(const SceneObject& object, const SceneObject& root) {
    std::string path = object.Name();
    for (const SceneObject* up = object.Parent(); up && up != &root; up = up->Parent())
        path = up->Name() + "/" + path;
    return path;
}

/// The stage cameras that draw into the window now: not the texts' nor the stars'.
std::vector<const Camera*> StageCameras() {
    std::vector<const Camera*> cameras;
    for (const Camera* camera : RunningMovie().Object().GetComponentsInChildren<Camera>())
        if (camera->IsActiveAndEnabled() && camera != RunningMovie().HudCamera() &&
            camera != RunningMovie().StarsCamera() && !camera->target.texture)
            cameras.push_back(camera);
    return cameras;
}

/// The label's text box on the window, or none where any corner is behind the camera.
std::optional<Rect> LabelBox(const TextMesh& text, const Camera& camera) {
    const std::optional<Bounds> box = text.LocalBounds();
    if (!box)
        return std::nullopt;
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const float i : {-1.0f, 1.0f})
        for (const float j : {-1.0f, 1.0f}) {
            const Vector3 corner = box->center + Vector3{i * box->extents.x, j * box->extents.y, 0};
            const Vector3 seen = camera.WorldToScreenPoint(text.Object().TransformPoint(corner));
            if (seen.z <= 0)
                return std::nullopt;
            left = std::min(left, seen.x), right = std::max(right, seen.x);
            bottom = std::min(bottom, seen.y), top = std::max(top, seen.y);
        }
    return Rect::MinMax(left, bottom, right, top);
}

/// The square round the body's disc on the window, or none where the body is behind the camera or round it.
std::optional<Rect> BodyBox(const PlanetFake& body, const Camera& camera) {
    const SceneObject& object = body.Object();
    const Vector3 centre = object.Position();
    const float radius = object.LossyScale().x;
    const Vector3 middle = camera.WorldToScreenPoint(centre);
    const float distance = (centre - camera.Object().Position()).Magnitude();
    if (middle.z <= 0 || distance <= radius)
        return std::nullopt;
    // The disc's edge is where the lines of sight graze the sphere: at the centre's depth, a little beyond the radius.
    const float grazing = radius * distance / std::sqrt(distance * distance - radius * radius);
    const Vector3 edge = camera.WorldToScreenPoint(centre + camera.Object().Up() * grazing);
    const float seen = Vector2{edge.x - middle.x, edge.y - middle.y}.Magnitude();
    return Rect::Around({middle.x, middle.y}, {2 * seen, 2 * seen});
}

/// Whether the triangle `a`, `b`, `c` on the window overlaps `rect`: no axis of the rectangle's or of the
/// triangle's edges parts them.
bool Overlap(Vector2 a, Vector2 b, Vector2 c, const Rect& rect) {
    if (std::max({a.x, b.x, c.x}) <= rect.x || std::min({a.x, b.x, c.x}) >= rect.x + rect.width ||
        std::max({a.y, b.y, c.y}) <= rect.y || std::min({a.y, b.y, c.y}) >= rect.y + rect.height)
        return false;
    const Vector2 corners[] = {{rect.x, rect.y},
                               {rect.x + rect.width, rect.y},
                               {rect.x, rect.y + rect.height},
                               {rect.x + rect.width, rect.y + rect.height}};
    const Vector2 points[] = {a, b, c};
    for (int edge = 0; edge < 3; ++edge) {
        const Vector2 from = points[edge], to = points[(edge + 1) % 3], other = points[(edge + 2) % 3];
        const Vector2 normal{from.y - to.y, to.x - from.x};
        const auto side = [&](Vector2 p) { return normal.x * (p.x - from.x) + normal.y * (p.y - from.y); };
        const float inner = side(other);
        if (inner == 0)
            continue; // a triangle of no area, parted only by the rectangle's axes
        if (std::ranges::all_of(corners, [&](Vector2 corner) { return side(corner) * inner <= 0; }))
            return false;
    }
    return true;
}

/// Whether any triangle of the prop, seen by `camera`, falls on `band`, and how wide the prop is on the window.
struct PropSeen {
    bool crosses = false;
    float width = 0;
};

/// The part of a packaged picture that is drawn, from 0 to 1 across and up: the box round its pixels that are not
/// clear. A picture with soft or empty margins, such as an arc or a loop drawn on a large square, claims only that.
Rect DrawnPart(const std::string& name) {
    static std::map<std::string, Rect> known;
    if (const auto found = known.find(name); found != known.end())
        return found->second;
    Rect drawn{0, 0, 1, 1};
    // A texture keeps only the last part of its name: its file is found by that among the packaged pictures, in the
    // folder that holds the movies' texts too.
    const auto texts = Resources::Find("MovieTexts/" + RunningMovie().SubtitlesPath, {".txt"});
    const std::filesystem::path root = texts ? texts->parent_path().parent_path() : std::filesystem::path();
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "Textures", error)) {
        if (entry.path().stem() != name || entry.path().extension() != ".png")
            continue;
        const std::filesystem::path file = std::filesystem::relative(entry.path(), root).replace_extension();
        const auto bytes = Resources::LoadBytes(file.generic_string(), {".png"});
        const std::optional<Image> image = bytes ? Image::Decode(*bytes) : std::nullopt;
        if (!image)
            break;
        int left = image->width, right = -1, bottom = image->height, top = -1;
        for (int y = 0; y < image->height; ++y)
            for (int x = 0; x < image->width; ++x)
                if (image->At(x, y).a > 255 * LEAST_ALPHA)
                    left = std::min(left, x), right = std::max(right, x), bottom = std::min(bottom, y),
                    top = std::max(top, y);
        if (right >= 0)
            drawn = Rect::MinMax(float(left) / float(image->width), float(bottom) / float(image->height),
                                 float(right + 1) / float(image->width), float(top + 1) / float(image->height));
        else
            drawn = {};
        break;
    }
    return known[name] = drawn;
}

PropSeen SeenProp(const MeshRenderer& prop, const Camera& camera, const Rect& band) {
    PropSeen seen;
    const MeshPtr& mesh = prop.SharedMesh();
    if (!mesh)
        return seen;
    MeshData picture;
    const auto* quad = prop.Object().GetComponent<Movies::Billboard>();
    const TexturePtr texture = prop.SharedMaterial()->MainTexture();
    if (quad && texture && !texture->Name().empty()) {
        // A picture claims the part of its quad that it draws on.
        const Rect drawn = DrawnPart(texture->Name());
        if (!(drawn.width > 0))
            return seen;
        const float left = quad->width * (drawn.x - 0.5f), right = quad->width * (drawn.x + drawn.width - 0.5f);
        const float bottom = quad->height * (drawn.y - 0.5f), top = quad->height * (drawn.y + drawn.height - 0.5f);
        picture.vertices = {{left, bottom, 0}, {left, top, 0}, {right, bottom, 0}, {right, top, 0}};
        picture.subMeshes = {{0, 1, 2, 2, 1, 3}};
    }
    const MeshData& data = picture.vertices.empty() ? mesh->Data() : picture;
    std::vector<std::optional<Vector2>> points(data.vertices.size());
    float left = 1e9f, right = -1e9f;
    for (std::size_t n = 0; n < data.vertices.size(); ++n) {
        const Vector3 at = camera.WorldToScreenPoint(prop.Object().TransformPoint(data.vertices[n]));
        if (at.z <= camera.nearClipPlane)
            continue;
        points[n] = Vector2{at.x, at.y};
        left = std::min(left, at.x), right = std::max(right, at.x);
    }
    seen.width = right - left;
    for (const std::vector<std::uint32_t>& triangles : data.subMeshes)
        for (std::size_t n = 0; n + 2 < triangles.size() && !seen.crosses; n += 3) {
            const auto& a = points[triangles[n]];
            const auto& b = points[triangles[n + 1]];
            const auto& c = points[triangles[n + 2]];
            seen.crosses = a && b && c && Overlap(*a, *b, *c, band);
        }
    return seen;
}

/// Whether a renderer belongs to a body: its globe, halo, rings and glows are measured as the body's disc.
bool PartOfABody(const SceneObject& object) {
    for (const SceneObject* up = &object; up; up = up->Parent())
        if (up->GetComponent<PlanetFake>())
            return true;
    return false;
}

class MovieClearBand : public testing::TestWithParam<Size> {};

TEST_P(MovieClearBand, NoLabelOrBodyCrossesTheSubtitleOrTheWindowsEdge) {
    const Size size = GetParam();
    AppDriver app({.width = size.width, .height = size.height, .dpi = DESKTOP_DPI});
    const std::string movie = fmt::format("Movie{:02}", size.movie);
    ASSERT_TRUE(Engine::Scene::Exists(movie));
    Engine::Scene::Load(movie);
    ASSERT_TRUE(app.StepUntil([&] { return Engine::Scene::ActiveName() == movie && Testing::LiveMovie(); }));
    app.Wait(Movies::FormMovie::OPENING_FADE_SECONDS + 0.2);
    ASSERT_EQ(Screen::Width(), size.width);

    const auto file = Resources::LoadText("MovieTexts/" + RunningMovie().SubtitlesPath);
    ASSERT_TRUE(file) << RunningMovie().SubtitlesPath;
    const std::vector<Movies::MovieCue> cues = Movies::ReadMovieTexts(*file);
    ASSERT_GT(cues.size(), 20u);

    const SceneObject& root = RunningMovie().Object();
    int labelsSeen = 0, bodiesSeen = 0, propsSeen = 0;
    // Five moments of every cue, and the middle of every pause between two cues, where no subtitle is up and only the
    // window's edges are measured.
    struct Moment {
        double seconds;
        const Movies::MovieCue* cue;
    };
    std::vector<Moment> moments;
    const Dense dense = Dense::FromEnvironment();
    if (dense.step > 0) {
        const double end = std::min(ClipLength(), dense.to);
        const double first = std::max(dense.from, dense.step);
        for (double seconds = first, n = 1; seconds < end; seconds = first + n++ * dense.step) {
            const auto up = std::ranges::find_if(
                cues, [&](const Movies::MovieCue& cue) { return seconds >= cue.start && seconds <= cue.end; });
            moments.push_back({seconds, up != cues.end() ? &*up : nullptr});
        }
    } else
        for (std::size_t n = 0; n < cues.size(); ++n) {
            const Movies::MovieCue& cue = cues[n];
            for (const double share : {0.1, 0.3, 0.5, 0.7, 0.9})
                moments.push_back({cue.start + (cue.end - cue.start) * share, &cue});
            if (n + 1 < cues.size() && cues[n + 1].start - cue.end > PAUSE)
                moments.push_back({(cue.end + cues[n + 1].start) / 2.0, nullptr});
        }
    // A dense pass's findings, one for each object and fault over the moments in a row in which it goes wrong.
    struct Span {
        std::string what;
        double from, to;
        std::size_t last, moments;
        std::string cue, detail;
    };
    std::map<std::string, Span> spans;
    std::vector<Span> done;
    for (std::size_t index = 0; index < moments.size(); ++index) {
        const auto& [seconds, cue] = moments[index];
        SeekTo(app, seconds);
        const std::string when = fmt::format("movie {} at {:.2f} s ({}) on {}x{}", size.movie, seconds,
                                             cue ? cue->key : "between cues", size.width, size.height);
        // Between cues, a band that nothing meets.
        Rect band{-1e6f, -1e6f, 0, 0};
        if (cue) {
            const Interface::SpriteText* subtitle = FindText(Localization::Localize(cue->key, "movies"));
            if (dense.step <= 0) {
                ASSERT_TRUE(subtitle) << when << ": its subtitle is up";
            }
            if (subtitle)
                band = Grown(subtitle->ScreenRect(), BAND_MARGIN);
        }
        bool offended = false, opened = false;
        // In a dense pass a fault opens or extends its span; at the usual moments it fails where it is found.
        const auto found = [&](const std::string& fault, const std::string& detail) {
            offended = true;
            if (dense.step <= 0) {
                ADD_FAILURE() << when << ": " << fault << ": " << detail;
                return;
            }
            Span& span = spans[fault];
            if (span.moments > 0 && span.last + 1 == index) {
                span.to = seconds, span.last = index, ++span.moments;
                return;
            }
            if (span.moments > 0)
                done.push_back(span);
            span = {fault, seconds, seconds, index, 1, cue ? cue->key : "no cue", detail};
            opened = true;
        };

        for (const Camera* camera : StageCameras()) {
            // A label is measured by its box; a body by its disc on the band, by its square at the edges.
            const auto check = [&](const SceneObject& object, const Rect& box, bool backdrop, bool cropped, bool disc,
                                   std::string_view what) {
                if (Outside(box, size.width, size.height) || backdrop)
                    return;
                const std::string name = PathOf(object, root);
                const bool inside =
                    cropped || Inside(box, size.width, size.height) || Known(size, Fault::Cut, name, seconds);
                const bool meets = disc ? DiscOverlap(box, band, size.width, size.height) : Overlap(box, band);
                const bool crosses = meets && !Known(size, Fault::Crosses, name, seconds);
                if (!inside)
                    found(fmt::format("the {} {} is cut by the window's edge", what, name),
                          fmt::format("{:.0f},{:.0f} to {:.0f},{:.0f}", box.x, box.y, box.x + box.width,
                                      box.y + box.height));
                if (crosses)
                    found(fmt::format("the {} {} crosses the subtitle", what, name),
                          fmt::format("{:.0f},{:.0f} to {:.0f},{:.0f} against the band's {:.0f} to {:.0f} up", box.x,
                                      box.y, box.x + box.width, box.y + box.height, band.y, band.y + band.height));
            };
            const LayerMask drawn = camera->cullingMask;
            for (const Movies::StageLabel* label : root.GetComponentsInChildren<Movies::StageLabel>()) {
                const auto* text = label->Object().GetComponent<TextMesh>();
                if (!text || !text->IsActiveAndEnabled() || text->GetColor().a < LEAST_ALPHA || text->Text().empty() ||
                    !(drawn & Layers::Bit(label->Object().Layer())))
                    continue;
                if (const std::optional<Rect> box = LabelBox(*text, *camera)) {
                    ++labelsSeen;
                    check(label->Object(), *box, false, false, false, "label");
                }
            }
            for (const PlanetFake* body : root.GetComponentsInChildren<PlanetFake>()) {
                if (!body->IsActiveAndEnabled() || !(drawn & Layers::Bit(body->Object().Layer())))
                    continue;
                if (const std::optional<Rect> box = BodyBox(*body, *camera)) {
                    ++bodiesSeen;
                    const bool backdrop = box->width > float(std::min(size.width, size.height));
                    check(body->Object(), *box, backdrop, body->GetSettings().cropped, true, "body");
                }
            }
            for (const MeshRenderer* prop : root.GetComponentsInChildren<MeshRenderer>()) {
                if (!prop->IsActiveAndEnabled() || !(drawn & Layers::Bit(prop->Object().Layer())) ||
                    !prop->SharedMaterial() || prop->SharedMaterial()->GetColor().a < LEAST_ALPHA ||
                    PartOfABody(prop->Object()))
                    continue;
                const PropSeen seen = SeenProp(*prop, *camera, band);
                ++propsSeen;
                const std::string name = PathOf(prop->Object(), root);
                if (seen.width > float(size.width))
                    continue;
                if (seen.crosses && !Known(size, Fault::Crosses, name, seconds))
                    found(fmt::format("the prop {} crosses the subtitle", name), "its triangles meet the band");
            }
        }
        // A moment that fails is kept as a picture, band_m<movie>_<seconds>_<size>, to be looked at: in a dense pass,
        // the first moment of each span.
        if (dense.step <= 0 ? offended : opened)
            app.Screenshot(fmt::format("band_m{}_{:06.2f}_{}x{}", size.movie, seconds, size.width, size.height));
    }
    for (const auto& [fault, span] : spans)
        done.push_back(span);
    std::ranges::sort(done, [](const Span& a, const Span& b) { return a.from < b.from; });
    for (const Span& span : done)
        ADD_FAILURE() << fmt::format("movie {} on {}x{}: {} from {:.2f} to {:.2f} s, {} moment{}, in {} (first {})",
                                     size.movie, size.width, size.height, span.what, span.from, span.to, span.moments,
                                     span.moments == 1 ? "" : "s", span.cue, span.detail);
    // The measure found the stage's things: a movie with none would check nothing.
    EXPECT_GT(labelsSeen + bodiesSeen + propsSeen, 0);
    // A known fault that is no longer found has been mended: its entry goes, so that it cannot come back unseen.
    for (const KnownFault& fault : KNOWN_FAULTS)
        if (dense.step <= 0 && fault.movie == size.movie && fault.width == size.width && fault.height == size.height) {
            EXPECT_TRUE(std::ranges::find(Met(), &fault) != Met().end())
                << fmt::format("the known fault of {} from {:.2f} s on {}x{} is mended: clear its entry", fault.object,
                               fault.from, fault.width, fault.height);
        }
}

std::vector<Size> AllSizes() {
    std::vector<Size> sizes;
    for (int movie = 1; movie <= int(MOVIE_ROWS.size()); ++movie)
        for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{720, 1280}, std::pair{800, 600}})
            sizes.push_back({movie, width, height});
    return sizes;
}

INSTANTIATE_TEST_SUITE_P(EveryMovie, MovieClearBand, testing::ValuesIn(AllSizes()),
                         [](const testing::TestParamInfo<Size>& info) {
                             return fmt::format("Movie{:02}_{}x{}", info.param.movie, info.param.width,
                                                info.param.height);
                         });

} // namespace
} // namespace Orvane::Skyloom
