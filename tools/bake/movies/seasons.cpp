#include "bake/movies/seasons.h"

#include "astronomy/astro_constants.h"
#include "bake/movies/schedule.h"
#include "bake/movies/stage_edit.h"
#include "engine/base/mathf.h"
#include "engine/base/quaternion.h"
#include "engine/base/vector.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Bake::Seasons {
namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Engine::Mathf::DEG_TO_RAD;

/// The orbit's radius in Earth radii, the stage's unit; distances are shrunk, sizes and angles are true.
constexpr double ORBIT_RADIUS = 24;
/// The camera beside the Earth, and drawn back over the Sun: its distance from what it looks at, and its pitch. Beside
/// the Earth it stands in the orbit's plane, which it sees edge on, and the axis's tilt lies across the picture.
constexpr double NEAR = 8.6, FAR = 90, NEAR_PITCH = 0, FAR_PITCH = 36;
/// The powers of the share of the way back that the aim's move to the Sun and the pitch follow, so that both come
/// late: the aim once the view is wide, the pitch once the orbit's near side is far below the camera.
constexpr double AIM_LATE = 1.5, PITCH_LATE = 5;
/// While the words say that the Sun does not rise north of the Arctic Circle in December (55.1-59.6 s), the camera
/// beside the Earth stands this many degrees above the orbit's plane, so that the circle, a line on the limb seen edge
/// on, opens into a ring round the unlit north polar cap; a little less than in June, so that the circles' names,
/// set out for the level view, stay off the globe's limb.
constexpr double POLAR_NIGHT_LEAN = 12;
/// How much further out December's overhead circle's name stands, in Earth radii, for each unit of the lean's sine.
constexpr double LEANED_NAMES_OUT = 0.3;
/// While the words speak of the midnight Sun south of the Antarctic Circle in December (59.7-66.2 s), the camera beside
/// the Earth stands this many degrees below the orbit's plane, looking up at the globe: seen edge on, the circle is a
/// chord a few pixels inside the lit limb, lost in the air's glow; from below it opens into a ring round the lit south
/// polar cap, wholly on the day side. In June, while the words say that the Sun never sets inside the Arctic Circle
/// (97.0-100.4 s), it stands as far above, and the Arctic Circle, then on the lit limb, opens into a ring round the lit
/// north polar cap.
constexpr double SOUTH_LEAN = -16, NORTH_LEAN = 16;
/// Drawn back, it looks at a point this far before the Sun, so that the near side of the orbit clears the subtitles.
constexpr double FAR_AIM = 9;
/// How much farther the first view over the Sun stands while its heading is shown.
constexpr double TITLED_FARTHER = 0.15;
/// The share of the 16:9 width that a window taller than wide keeps in view: beside the Earth the globe, its names
/// and the name of the overhead ray, so that the globe and its names are drawn a quarter larger there; drawn back the
/// orbit and its names.
/// How far a circle's name starts off the circle's end at the limb, in Earth radii: a tropic or the equator, and a
/// polar circle, whose end lies where the limb curves in fastest.
constexpr double CIRCLE_NAME_GAP = 0.12, POLAR_NAME_GAP = 0.4;
/// How much the names of the circles with their latitudes grow in an upright window, against the stage's other words:
/// they run out from the globe towards the window's side.
constexpr double CIRCLE_NAME_GROWTH = 0.4;
constexpr double NEAR_UPRIGHT = 0.8, FAR_UPRIGHT = 0.78;
/// Beside the Earth in a window taller than wide: how many times nearer the camera stands, and how far to the right,
/// in Earth radii, so that the globe stands left of the middle, with room on the right for its circles' names; the
/// seconds over which it comes back to the middle for the end, where the moving circles are named on both sides;
/// how far in towards the globe the overhead ray's name comes, and how much smaller it is drawn there.
/// How much more than the landscape window's lean, as a share of it, the camera beside the Earth leans over the north
/// pole in a window taller than wide, where the nearer camera sees the Arctic Circle close along the limb.
constexpr double TALL_LEAN_MORE = 0.6;
constexpr double TALL_NEARER = 1.4, TALL_ASIDE = 0.34, TALL_CENTRED_FROM = 114.9, TALL_CENTRED_TO = 115.6;
/// At the equinoxes only the equator is named on the right, and the names on the Sun's side ("Sunrise at the North
/// Pole", "Sun overhead") run out towards the window's left side: the camera stands this far to the right instead, the
/// globe nearer the middle, so that they start well inside it. With only the equator's short name on the right, the
/// camera also stands this many times nearer there, so that the globe is drawn larger.
constexpr double TALL_EQUINOX_ASIDE = -0.05, TALL_EQUINOX_NEARER = 1.7;
/// In the opening view, before the camera first draws back, nothing stands on the globe's left: the camera stands this
/// many times nearer and this far to the right, the globe larger and further left, so that the circles' names on its
/// right, the longest "Tropic of Capricorn, 23.44° S", end well inside the window's side.
constexpr double TALL_OPENING_NEARER = 1.6, TALL_OPENING_ASIDE = 0.68;
/// How many times nearer it stands once the globe is back in the middle: less near, so that the moving circles'
/// names, on both sides of the globe, end well inside the window's sides.
constexpr double TALL_END_NEARER = 1.1;
/// And how much smaller those names are drawn there, so that the longest, "Tropic of Capricorn", ends well inside.
constexpr double TALL_END_NAMES = 0.85;
constexpr double TALL_OVERHEAD_IN = 1.0, TALL_EQUINOX_OVERHEAD_IN = 1.05, TALL_OVERHEAD_SMALLER = 0.85;
/// How much further in, in Earth radii, the name over the north pole comes at the equinoxes in an upright window, so
/// that it ends just short of the pole, on the Sun's side, instead of starting at the window's side.
constexpr double TALL_POLE_IN = 0.5;
/// The names by the globe in the seasons' views are written this much larger than in an upright window, where they
/// run out to the window's side: a 4:3 window draws the 16:9 frame smaller, and they must still read at a glance.
constexpr double LANDSCAPE_NAMES = 1.25;
/// How far up the two keys to the circles' colours at the end stand, in the camera's frame, over the larger globe.
constexpr double TALL_KEYS_UP = 0.26;
/// The season's name stands this high over its place on the orbit, near and far, at these scales of its size.
constexpr double NAME_NEAR = 1.72, NAME_FAR = 6.6, NAME_SCALE_FAR = 8;
/// How far in towards the Sun December's name stands halfway back, in Earth radii.
constexpr double WINTER_NAME_IN = 7;
/// When December's heading shrinks away as the view of it ends, before the words move on to March (67.3 s).
constexpr double DECEMBER_TOLD_FROM = 66.3, DECEMBER_TOLD_TO = 67.1;
/// A name shrunk to a tag beside the globe: its height and its distance to the right of the Earth's centre, in Earth
/// radii, and its scale.
constexpr double TAG_UP = 0.92, TAG_ACROSS = 1.0, TAG_SCALE = 0.55;
/// Drawn back, the Earth is drawn this many times its size, so that its axis and its lit half can be seen from over
/// the Sun; beside it, it is drawn at its size.
constexpr double EARTH_SCALE_FAR = 2.2;
/// The share of the way back over which the Sun swells into view, once its disc stands whole inside every window,
/// and shrinks away again on the way in: coming in from the window's side, it would be cut by the edge.
constexpr double SUN_IN_FROM = 0.6, SUN_IN_TO = 0.8;
/// The share of the way back from which a season's name away from the Earth grows into view (and down to which it
/// shrinks away on the way in): the fast swing would carry it in, large, through the window's side.
constexpr double NAME_IN_FROM = 0.9, NAME_IN_TO = 0.99;
/// Drawn back, faint copies of the Earth and its axis stay at the places it has passed, one every this many degrees of
/// its orbit while it goes once round, and at its four seasons' places in the views over the Sun that follow.
constexpr int GHOST_EVERY = 30;
constexpr double GHOST_ALPHA = 0.35;
constexpr int STEP_FRAMES = 3;
/// The axis's length beside the Earth and drawn back, where it reaches well beyond the small globe; drawn back it is
/// also made thicker, so that it stays a line, not a row of dots, in a small window. Beside the Earth it stands out
/// of the north pole by some four tenths of the radius, reaching up to the angle's arc, and out of the south pole by
/// less than a fifth: it is drawn a little north of the centre (`AXIS_NORTHWARDS` of its scale), so that near and far
/// its southern end stops short of the subtitles in every window, even under a subtitle of two lines.
constexpr double AXIS_NEAR = 0.9, AXIS_THICK_NEAR = 1.15, AXIS_FAR = 1.3, AXIS_THICK_FAR = 5.5, AXIS_NORTHWARDS = 0.133;
/// The leaders from the moving circles' ends to their names at the end: their thickness, how far short of the name
/// they stop, in Earth radii, and their strength against the circles'.
constexpr double LEADER_THICK = 0.012, LEADER_SHORT = 0.04, LEADER_ALPHA = 0.8;
/// The leader from the Antarctic Circle's name to its near arc, in the seasons' close views.
constexpr float POLAR_LEADER_THICK = 0.01f;
/// The tilt shown at the end, to let the tropics and polar circles be seen to move with it.
constexpr double CHANGED_TILT = 33;
/// Seconds over which today's circles fade to a white trace and the moving ones come in over them, as the tilt starts
/// to change and the key comes on that calls today's tilt white.
constexpr double TRACE_FROM = 127.6, TRACE_TO = 128.3;
/// Seconds over which the moving circles, back on today's places, take today's colour.
constexpr double TILT_HOME_FROM = 129.9, TILT_HOME_TO = 130.4;
/// How many times as thick as the tropics' the polar circles are drawn once back on today's places: seen edge on,
/// they lie close inside the limb, where a thin line is lost in the air's glow.
constexpr double POLAR_HOME_THICK = 2.4;
/// The tilt the globe and its axis keep throughout: a changed tilt moves the circles on the globe, not the globe.
constexpr double TRUE_TILT = Orvane::Astronomy::AstroConstants::J2000_OBLIQUITY_DEG;

constexpr const char* EARTH = "movie/box1/all_earth";
constexpr const char* AIM = "movie/camera1_aim";
constexpr const char* CAMERA = "movie/camera1_aim/camera1";

/// How far the camera has drawn back from beside the Earth (0) to over the Sun (1).
double BackAt(double seconds) {
    static const Schedule back{{0, 0},    {32.4, 0},  {36.5, 1},  {44.6, 1},  {46.6, 0},  {66.9, 0},
                               {68.6, 1}, {71.2, 1},  {73.0, 0},  {84.4, 0},  {85.9, 1},  {88.2, 1},
                               {89.7, 0}, {100.5, 0}, {101.6, 1}, {103.2, 1}, {104.3, 0}, {131.25, 0}};
    return back.At(seconds);
}

/// The camera's heading: beside the Earth it looks along the orbit, with the Sun to the left, and turns with it from
/// one season to the next; drawn back over the Sun it always looks one way, the December place nearest, so that every
/// view from there shows the orbit, the seasons' places and the axis alike. At the end it goes round the Earth at its
/// September place to the side that faces the Sun, where the tilt lies across the picture again.
double HeadingAt(double seconds) {
    static const Schedule beside{{0, 0},        {66.9, 0},     {72.6, -90},   {84.4, -90},   {89.4, -180},
                                 {100.5, -180}, {104.1, -270}, {123.6, -270}, {127.2, -180}, {131.25, -180}};
    return beside.At(seconds) * (1 - BackAt(seconds));
}

double Mix(double from, double to, double share) {
    return from + (to - from) * share;
}

Vector3 PlaceOn(double longitudeDegrees) {
    const double angle = longitudeDegrees * DEG_TO_RAD;
    return {float(ORBIT_RADIUS * std::cos(angle)), 0, float(ORBIT_RADIUS * std::sin(angle))};
}

Vector3 EarthPlaceAt(double seconds) {
    return PlaceOn(EarthAt(seconds));
}

/// Where the camera's pivot stands: the Earth beside it, the Sun drawn back.
Vector3 AimAt(double seconds) {
    // The aim leaves the Earth more slowly than the camera draws back, so that the view has widened round the Earth
    // before the Sun comes in from the side.
    const double heading = HeadingAt(seconds) * DEG_TO_RAD, back = std::pow(BackAt(seconds), AIM_LATE);
    const Vector3 beforeTheSun{float(-FAR_AIM * std::sin(heading)), 0, float(-FAR_AIM * std::cos(heading))};
    return EarthPlaceAt(seconds) * float(1 - back) + beforeTheSun * float(back);
}

/// The tilt the moving circles are drawn for: the true one, and at the end, as the words ask what a different tilt
/// would do, a larger one and back, the tropics and polar circles sliding over the globe with it.
double TiltAt(double seconds) {
    // The changed tilt holds for over a second, long enough to see every circle moved off its trace, and is back at
    // today's a second before the end, so that the last picture is of today's four circles, named, under their key.
    static const Schedule share{{0, 0}, {127.6, 0}, {128.4, 1}, {129.6, 1}, {130.2, 0}, {131.25, 0}};
    return Mix(TRUE_TILT, CHANGED_TILT, share.At(seconds));
}

} // namespace

/// The Earth's place on its orbit, in degrees from its December place. It reaches its March and September places
/// once the camera has drawn back over the Sun, and by the middle of the lines that name those months (69.9 and
/// 104.9 s); it leaves while the camera is still drawing back, the view's aim then following it less and less.
double EarthAt(double seconds) {
    static const Schedule earth{{0, 0},      {33.5, 0},   {45.3, 360},  {66.9, 360},  {67.9, 367},  {69.7, 450},
                                {84.4, 450}, {89.3, 540}, {101.0, 540}, {102.3, 630}, {131.25, 630}};
    return earth.At(seconds);
}

void Generate(nlohmann::ordered_json& stage) {
    StageEdit edit(stage, "Movie06");
    const double tilt = Orvane::Astronomy::AstroConstants::J2000_OBLIQUITY_DEG;
    // The north pole leans towards +x, the December place, so that it leans away from the Sun there; a turn about z
    // by a negative angle carries +y towards +x.
    for (const char* tilted : {"movie/box1/all_earth/earth", "movie/box1/all_earth/earth_os",
                               "movie/box1/all_earth/lines", "movie/box1/all_earth/season_lines"})
        edit.Set(tilted, "rotation", 0, 0, -tilt);
    const double t = tilt * DEG_TO_RAD;
    const Vector3 pole{float(std::sin(t)), float(std::cos(t)), 0}, equator{float(std::cos(t)), float(-std::sin(t)), 0};

    // The Earth on its orbit, and the camera that follows it.
    edit.Sample(EARTH, "position.x", STEP_FRAMES, [](double s) { return EarthPlaceAt(s).x; });
    edit.Sample(EARTH, "position.z", STEP_FRAMES, [](double s) { return EarthPlaceAt(s).z; });
    edit.Sample(AIM, "position.x", STEP_FRAMES, [](double s) { return AimAt(s).x; });
    edit.Sample(AIM, "position.z", STEP_FRAMES, [](double s) { return AimAt(s).z; });
    edit.Sample(AIM, "rotation.y", STEP_FRAMES, HeadingAt);
    // While the heading "Around the Sun" stands at the top of the picture (to 37.6 s), the first view over the Sun
    // stands a little farther off, so that the orbit's far side keeps below the heading; it closes in to the view
    // that the seasons are named in as the heading goes.
    const auto titled = [](double s) {
        const auto ramp = [](double x, double from, double to) {
            return std::clamp((x - from) / (to - from), 0.0, 1.0);
        };
        return ramp(s, 35.0, 36.5) * (1 - ramp(s, 37.6, 39.4));
    };
    const auto distance = [=](double s) {
        return NEAR * std::pow(FAR / NEAR, BackAt(s)) * (1 + TITLED_FARTHER * titled(s));
    };
    // The camera rises over the orbit only as it ends its way back: halfway back, at a steeper pitch, the orbit's near
    // side, still close under the camera, would swing down through the subtitle.
    const auto lean = [](double s) {
        static const Schedule lowered{{0, 0},
                                      {55.0, 0},
                                      {56.2, POLAR_NIGHT_LEAN},
                                      {58.9, POLAR_NIGHT_LEAN},
                                      {60.7, SOUTH_LEAN},
                                      {66.1, SOUTH_LEAN},
                                      {66.9, 0},
                                      {96.6, 0},
                                      {97.6, NORTH_LEAN},
                                      {99.6, NORTH_LEAN},
                                      {100.4, 0},
                                      {131.25, 0}};
        return NEAR_PITCH + lowered.At(s);
    };
    const auto pitch = [=](double s) { return Mix(lean(s), FAR_PITCH, std::pow(BackAt(s), PITCH_LATE)); };
    edit.Sample(CAMERA, "position.y", STEP_FRAMES,
                [&](double s) { return distance(s) * std::sin(pitch(s) * DEG_TO_RAD); });
    edit.Sample(CAMERA, "position.z", STEP_FRAMES,
                [&](double s) { return -distance(s) * std::cos(pitch(s) * DEG_TO_RAD); });
    edit.Sample(CAMERA, "rotation.x", STEP_FRAMES, pitch);
    // In a window taller than wide, the views over the Sun keep in view only the orbit and the seasons' names about
    // it, and so draw them larger; beside the Earth the globe and the names either side of it stay, the rays reaching
    // in from the window's edge.
    // On the way between, when the Sun and the Earth stand far apart across the picture, it keeps the whole width,
    // so that neither is cut by the window's side.
    edit.Sample(CAMERA, "upright", STEP_FRAMES, [](double s) {
        const double back = BackAt(s);
        return Mix(Mix(NEAR_UPRIGHT, FAR_UPRIGHT, back), 1, 4 * back * (1 - back));
    });

    // The Sun is out of the views beside the Earth, to the left; drawn back, it swells into view once its disc stands
    // whole inside the window, and shrinks away as the camera starts back in, instead of sliding in and out through
    // the window's side on the fast swing.
    const double sunSize = edit.Object("movie/sun")["scale"][0].get<double>();
    for (const char* axis : {"scale.x", "scale.y", "scale.z"})
        edit.Sample("movie/sun", axis, STEP_FRAMES, [=](double s) {
            const double grown = std::clamp((BackAt(s) - SUN_IN_FROM) / (SUN_IN_TO - SUN_IN_FROM), 0.0, 1.0);
            return sunSize * grown * grown * (3 - 2 * grown);
        });

    // Drawn back, the Earth is drawn larger, and its axis grows more still with the distance, so that it can still be
    // seen to keep its direction as the Earth goes round.
    for (const char* axis : {"scale.x", "scale.y", "scale.z"})
        edit.Sample(EARTH, axis, STEP_FRAMES, [](double s) { return Mix(1, EARTH_SCALE_FAR, BackAt(s)); });
    edit.Sample("movie/box1/all_earth/earth_os", "scale.y", STEP_FRAMES,
                [](double s) { return Mix(AXIS_NEAR, AXIS_FAR, BackAt(s)); });
    for (const char* axis : {"scale.x", "scale.z"})
        edit.Sample("movie/box1/all_earth/earth_os", axis, STEP_FRAMES,
                    [](double s) { return Mix(AXIS_THICK_NEAR, AXIS_THICK_FAR, BackAt(s)); });
    edit.Sample("movie/box1/all_earth/earth_os", "position.x", STEP_FRAMES,
                [&](double s) { return pole.x * AXIS_NORTHWARDS * Mix(AXIS_NEAR, AXIS_FAR, BackAt(s)); });
    edit.Sample("movie/box1/all_earth/earth_os", "position.y", STEP_FRAMES,
                [&](double s) { return pole.y * AXIS_NORTHWARDS * Mix(AXIS_NEAR, AXIS_FAR, BackAt(s)); });

    // The orbit turns with the Earth, so that the stretch just behind it, where the camera beside it stands close to
    // the line, is a part of its own, shown only as the camera draws back.
    for (const char* orbit : {"movie/earth_orbita", "movie/earth_orbita_behind"})
        edit.Sample(orbit, "rotation.y", STEP_FRAMES, [](double s) { return -EarthAt(s); });
    // Seen edge on, the orbit beside the Earth is a line through the globe; from the lowered view it would sweep
    // down from the Earth through the subtitle. It goes while the view is lowered, as soon as it leaves the plane.
    for (const char* axis : {"scale.x", "scale.y", "scale.z"})
        edit.Sample("movie/earth_orbita", axis, 1,
                    [=](double s) { return std::abs(lean(s)) < 0.05 ? ORBIT_RADIUS : 0; });
    const auto ramp = [](double s, double from, double to) { return std::clamp((s - from) / (to - from), 0.0, 1.0); };
    // It comes in only once the camera stands high over the Sun: earlier, the stretch from the Earth towards the
    // camera falls down the picture through the subtitle.
    edit.Sample("movie/earth_orbita_behind", "color.a", STEP_FRAMES, [&](double s) {
        const double shown = ramp(s, 780 / 24.0, 830 / 24.0) * (1 - ramp(s, 3029 / 24.0, 3079 / 24.0));
        return shown * ramp(BackAt(s), 0.6, 0.95);
    });
    // The tropics and the polar circles come back on the globe as the words say that the tilt places them, and stay
    // there through the seasons, where the words come back to them, while the camera is beside the Earth. At the end
    // they stay faintly where the true tilt puts them, while those of a changed tilt move away from them.
    // They are on the globe from the first words, which speak of them, too, and hand over to the circles that come
    // with their names.
    edit.Sample("movie/box1/all_earth/season_lines", "color.a", STEP_FRAMES, [&](double s) {
        const double opening = ramp(s, 0.6, 1.4) * (1 - ramp(s, 320 / 24.0, 340 / 24.0));
        const double shown = ramp(s, 29.0, 29.8) * (1 - 0.7 * ramp(s, TRACE_FROM, TRACE_TO));
        return std::max(opening, shown * (1 - ramp(BackAt(s), 0.1, 0.5)));
    });
    // What stays of them at the end is a pale trace, told apart from the moving circles by its colour.
    const auto trace = [&](double from, double to) {
        return [=](double s) { return Mix(from, to, ramp(s, TRACE_FROM, TRACE_TO)); };
    };
    edit.Sample("movie/box1/all_earth/season_lines", "color.r", STEP_FRAMES, trace(0x6c / 255.0, 0.94));
    edit.Sample("movie/box1/all_earth/season_lines", "color.g", STEP_FRAMES, trace(0xbe / 255.0, 0.96));
    edit.Sample("movie/box1/all_earth/season_lines", "color.b", STEP_FRAMES, trace(1.0, 0.98));
    // As the words ask what a different tilt would do, the circles that follow from the tilt slide over the globe,
    // which stays as it is: the tropics to the tilt's latitude, the polar circles to its complement, each a circle of
    // latitude parallel to the equator, which does not move. They take over from the true circles as those fade to
    // a trace.
    // They come in as they leave today's places, not before: lying over the trace there, they would draw today's
    // circles blue just as the key comes on that calls today's tilt white.
    const auto demo = [&](double s) { return ramp(s, TRACE_FROM, TRACE_TO); };
    // Once they have slid back onto today's places, as the key that calls them a tilt of 33° goes, they and their
    // names turn the white that the key left on screen calls today's tilt: the movie ends on the true circles,
    // named, and not on the colour of a changed tilt.
    const auto whitened = [&](const std::string& path) {
        const auto home = [&](double from, double to) {
            return [=](double s) { return Mix(from, to, ramp(s, TILT_HOME_FROM, TILT_HOME_TO)); };
        };
        edit.Sample(path, "color.r", STEP_FRAMES, home(0x6c / 255.0, 0.94));
        edit.Sample(path, "color.g", STEP_FRAMES, home(0xbe / 255.0, 0.96));
        edit.Sample(path, "color.b", STEP_FRAMES, home(1.0, 0.98));
    };
    for (const char* onTheGlobe : {"movie/box1/all_earth/tilt_axis", "movie/box1/all_earth/tilt_circles"})
        edit.Set(onTheGlobe, "rotation", 0, 0, -tilt);
    struct Moving {
        const char* name;
        double sign;
        bool polar;
    };
    for (const Moving& circle : {Moving{"arctic", 1, true}, Moving{"cancer", 1, false}, Moving{"equator", 0, false},
                                 Moving{"capricorn", -1, false}, Moving{"antarctic", -1, true}}) {
        const std::string path = fmt::format("movie/box1/all_earth/tilt_circles/{}", circle.name);
        const auto latitude = [circle](double s) {
            return circle.sign * (circle.polar ? 90 - TiltAt(s) : TiltAt(s)) * DEG_TO_RAD;
        };
        // The equator's band, shrunk to the circle's radius and lifted to its height on the globe.
        edit.Sample(path, "position.y", STEP_FRAMES, [&](double s) { return std::sin(latitude(s)); });
        for (const char* axis : {"scale.x", "scale.z"})
            edit.Sample(path, axis, STEP_FRAMES, [&](double s) { return std::cos(latitude(s)); });
        edit.Sample(path, "color.a", STEP_FRAMES, demo);
        whitened(path);
        if (circle.polar)
            edit.Sample(path, "scale.y", STEP_FRAMES,
                        [&](double s) { return Mix(1, POLAR_HOME_THICK, ramp(s, TILT_HOME_FROM, TILT_HOME_TO)); });
    }
    edit.Sample("movie/box1/all_earth/tilt_axis", "color.a", STEP_FRAMES, demo);
    // The four that move are named beside their ends, the northern ones on the left of the picture and the southern
    // ones on the right, where the tilt leaves them apart, from the words that name them to the end: the tropics as
    // they are said to mark the overhead Sun, the polar circles with the words on them. The names face the camera and
    // follow it round the globe and the circles as they move; they stand before the globe. Each starts just off the
    // end it names and grows away from it in an upright window, so that it reads as that circle's name.
    struct Moved {
        const char* name;
        Moving circle;
        double from;
    };
    auto& stageObjects = stage["objects"];
    stageObjects.push_back({{"path", "movie/box1/all_earth/tilt_leaders"}});
    for (const Moved& named : {Moved{"arctic", {"", 1, true}, 121.2}, Moved{"cancer", {"", 1, false}, 115.6},
                               Moved{"capricorn", {"", -1, false}, 115.6}, Moved{"antarctic", {"", -1, true}, 121.2}}) {
        const std::string path = fmt::format("movie/box1/all_earth/tilt_names/{}", named.name);
        edit.Object(path)["labelAnchor"] = named.circle.sign > 0 ? "right" : "left";
        // The circle's end at the limb, and where its name starts.
        struct Ends {
            Vector3 circle, name;
        };
        const auto ends = [named](double s) {
            const double t = TRUE_TILT * DEG_TO_RAD, heading = HeadingAt(s) * DEG_TO_RAD;
            const double latitude = named.circle.sign * (named.circle.polar ? 90 - TiltAt(s) : TiltAt(s)) * DEG_TO_RAD;
            const Vector3 axis{float(std::sin(t)), float(std::cos(t)), 0};
            const Vector3 right{float(std::cos(heading)), 0, float(-std::sin(heading))},
                forward{float(std::sin(heading)), 0, float(std::cos(heading))};
            const Vector3 across = (right - axis * Vector3::Dot(right, axis)).Normalized();
            const float side = named.circle.sign > 0 ? -1.0f : 1.0f;
            const Vector3 end = axis * float(std::sin(latitude)) + across * (side * float(std::cos(latitude)));
            // Standing nearer the camera than the circle's end, the name is drawn in by as much as that brings it
            // out in the picture, so that it stays level with the end it names.
            constexpr float NEARER = 1.1f;
            const float drawnIn = float((NEAR - NEARER) / NEAR);
            // Just off the end: the polar circles' ends lie where the limb curves in fastest, and a name level with
            // one would touch the limb below or above it nearer than that.
            const float gap = float(named.circle.polar ? POLAR_NAME_GAP : CIRCLE_NAME_GAP);
            return Ends{end, end * drawnIn + right * (side * gap * drawnIn) - forward * NEARER};
        };
        const auto place = [&](double s) { return ends(s).name; };
        edit.Sample(path, "position.x", STEP_FRAMES, [&](double s) { return place(s).x; });
        edit.Sample(path, "position.y", STEP_FRAMES, [&](double s) { return place(s).y; });
        edit.Sample(path, "position.z", STEP_FRAMES, [&](double s) { return place(s).z; });
        edit.Sample(path, "rotation.x", STEP_FRAMES, pitch);
        edit.Sample(path, "rotation.y", STEP_FRAMES, HeadingAt);
        const auto shown = [&](double s) {
            return ramp(s, named.from, named.from + 0.7) * (1 - ramp(BackAt(s), 0, 0.1));
        };
        edit.Sample(path, "color.a", STEP_FRAMES, shown);
        whitened(path);
        // A thin leader from the circle's end to where its name starts, so that with two sets of circles on the
        // globe each name is seen to belong to its own: a segment along its +x, turned onto that line.
        const std::string leader = fmt::format("movie/box1/all_earth/tilt_leaders/{}", named.name);
        stageObjects.push_back({{"path", leader},
                                {"mesh", "Models/Props/Segment"},
                                {"material", "tilt_circles"},
                                {"scale", {0, LEADER_THICK, LEADER_THICK}}});
        const auto line = [&](double s) {
            const Ends at = ends(s);
            const Vector3 along = at.name - at.circle;
            const float length = std::max(along.Magnitude() - float(LEADER_SHORT), 0.0f);
            return std::pair{at.circle, along.Normalized() * length};
        };
        for (int a = 0; a < 3; ++a)
            edit.Sample(leader, std::string("position.") + "xyz"[a], STEP_FRAMES, [&, a](double s) {
                const Vector3 from = line(s).first;
                return double(a == 0 ? from.x : a == 1 ? from.y : from.z);
            });
        edit.Sample(leader, "scale.x", STEP_FRAMES, [&](double s) { return line(s).second.Magnitude(); });
        const auto turn = [&](double s) {
            const Vector3 along = line(s).second;
            return (Quaternion::LookRotation(along.Normalized(), Vector3::Up()) * Quaternion::Euler(0, -90, 0))
                .EulerAngles();
        };
        for (int a = 0; a < 3; ++a)
            edit.Sample(leader, std::string("rotation.") + "xyz"[a], STEP_FRAMES, [&, a](double s) {
                const Vector3 angles = turn(s);
                return double(a == 0 ? angles.x : a == 1 ? angles.y : angles.z);
            });
        edit.Sample(leader, "color.a", STEP_FRAMES, [&](double s) { return LEADER_ALPHA * shown(s); });
        whitened(leader);
    }

    // The seasons' names stand over their places, facing the camera, and grow as it draws back. Once September has
    // been told (115.9 s), the words speak of the whole year while "Autumn" stays on: it shrinks from a heading over
    // the globe to a small tag beside its upper right, naming the place where the Earth stands.
    for (const Season& season : SEASONS) {
        const std::string name = fmt::format("movie/names/{}", season.name);
        const Vector3 place = PlaceOn(season.longitude);
        const bool tagged = std::string_view(season.name) == "aut";
        const auto tag = [=](double s) { return tagged ? ramp(s, 115.9, 116.7) : 0.0; };
        edit.Set(name, "position", place.x, NAME_NEAR, place.z);
        edit.Sample(name, "position.y", STEP_FRAMES,
                    [=](double s) { return Mix(Mix(NAME_NEAR, NAME_FAR, BackAt(s)), TAG_UP, tag(s)); });
        if (tagged)
            for (const int along : {0, 2}) {
                const char* axis = along == 0 ? "position.x" : "position.z";
                edit.Sample(name, axis, STEP_FRAMES, [=](double s) {
                    const double heading = HeadingAt(s) * DEG_TO_RAD;
                    const double right = along == 0 ? std::cos(heading) : -std::sin(heading);
                    return double(along == 0 ? place.x : place.z) + right * TAG_ACROSS * tag(s);
                });
            }
        // December's name, at the right of every view over the Sun, stands in towards the Sun on the way there and
        // back, when it stands large at the window's right edge; over its place in the views themselves.
        if (season.longitude == 0)
            edit.Sample(name, "position.x", STEP_FRAMES, [=](double s) {
                const double back = BackAt(s);
                return place.x - WINTER_NAME_IN * 4 * back * (1 - back);
            });
        // A name away from the Earth grows in only once the camera is nearly back over the Sun, and shrinks away
        // as it starts in again: on the swing between, it would sweep large through the window's side. The name of
        // the Earth's own place stays on, over the Earth.
        const auto away = [=](double s) {
            // December's heading goes as the close view of it ends, before the words move on to March, and comes
            // back only as the name of its place once the view is back over the Sun.
            const double told = season.longitude == 0 ? 1 - ramp(s, DECEMBER_TOLD_FROM, DECEMBER_TOLD_TO) : 1.0;
            if (BackAt(s) <= 0)
                return told;
            const double apart = std::abs(std::remainder(EarthAt(s) - season.longitude, 360.0));
            const double grown = ramp(BackAt(s), NAME_IN_FROM, NAME_IN_TO);
            return std::max((1 - ramp(apart, 20, 35)) * told, grown * grown * (3 - 2 * grown));
        };
        // Drawn back, the four names are written larger by their distance from the camera against the aim's, so that
        // the near one and the far one read at one size round the orbit instead of by their depth.
        const auto level = [=](double s) {
            const double heading = HeadingAt(s) * DEG_TO_RAD, p = pitch(s) * DEG_TO_RAD, d = distance(s);
            const Vector3 aim = AimAt(s);
            const Vector3 camera = aim + Vector3{float(-d * std::cos(p) * std::sin(heading)), float(d * std::sin(p)),
                                                 float(-d * std::cos(p) * std::cos(heading))};
            const Vector3 at{place.x, float(Mix(NAME_NEAR, NAME_FAR, BackAt(s))), place.z};
            const double share = Vector3::Distance(camera, at) / std::max(Vector3::Distance(camera, aim), 1e-3f);
            return Mix(1, share, BackAt(s) * (1 - tag(s)));
        };
        for (const char* axis : {"scale.x", "scale.y", "scale.z"})
            edit.Sample(name, axis, STEP_FRAMES, [=](double s) {
                return Mix(1, NAME_SCALE_FAR, BackAt(s)) * Mix(1, TAG_SCALE, tag(s)) * away(s) * level(s);
            });
        edit.Sample(name, "rotation.x", STEP_FRAMES, pitch);
        edit.Sample(name, "rotation.y", STEP_FRAMES, HeadingAt);
    }

    // The circles' labels, beside the right-hand end of each circle as the Earth is seen at its December place.
    const Vector3 december = PlaceOn(0);
    struct Circle {
        const char* name;
        double latitude;
        /// How far the name is let down below its circle's end, in Earth radii: the southern ends come close together
        /// at the bottom of the globe, and the lowest one lies by the axis's southern end.
        double lower = 0;
    };
    const Circle circles[] = {{"arc_circle", 90 - tilt},
                              {"trop_cancer", tilt},
                              {"equator", 0},
                              {"trop_capricorn", -tilt, 0.06},
                              {"ant_circle", tilt - 90, 0.13}};
    for (const Circle& circle : circles) {
        const std::string path = fmt::format("movie/names/{}", circle.name);
        const double latitude = circle.latitude * DEG_TO_RAD;
        const Vector3 end = pole * float(std::sin(latitude)) + equator * float(std::cos(latitude));
        // The label starts just off the end, and an upright window makes it grow away from it, less than the other
        // names, so that the longest ("Antarctic Circle, 66.56° S") still ends well inside the window's side.
        edit.Object(path)["labelAnchor"] = "left";
        edit.Object(path)["labelGrowth"] = CIRCLE_NAME_GROWTH;
        edit.Set(path, "position",
                 december.x + end.x + (std::abs(circle.latitude) > 45 ? POLAR_NAME_GAP : CIRCLE_NAME_GAP) +
                     circle.lower,
                 end.y - circle.lower, december.z - 0.2);
        edit.Set(path, "rotation", NEAR_PITCH, 0, 0);
    }
    // The axis's name and angle, at its northern end and at the pole.
    edit.Set("movie/axis", "position", december.x, 0, december.z);
    const Vector3 tip = pole * 1.7f;
    edit.Set("movie/axis/name", "position", tip.x + 0.48, tip.y, tip.z - 0.2);
    edit.Set("movie/axis/angle", "position", pole.x, pole.y, pole.z - 0.3);
    // Their copies hold the angle up while the words that follow still speak of it, as the camera starts to draw back.
    edit.Set("movie/axis/name_hold", "position", tip.x + 0.48, tip.y, tip.z - 0.2);
    edit.Set("movie/axis/angle_hold", "position", pole.x, pole.y, pole.z - 0.3);
    for (const char* facing : {"movie/axis/name", "movie/axis/angle", "movie/axis/name_hold", "movie/axis/angle_hold"})
        edit.Set(facing, "rotation", NEAR_PITCH, 0, 0);

    // Each season's rays come from the Sun's side: the bundle, the ray that meets the ground straight down at noon
    // (where the Sun's direction leaves the globe), the boundary of day and night (the great circle square to it), and
    // the names beside them, all facing the camera that looks at the Earth there.
    for (const Season& season : SEASONS) {
        const Vector3 place = PlaceOn(season.longitude), away = place.Normalized();
        const double heading = -season.longitude;
        const auto at = [&](const std::string& suffix, Vector3 where, Vector3 rotation) {
            const std::string path = fmt::format("movie/sun_lines/{}{}", season.prefix, suffix);
            edit.Set(path, "position", where.x, where.y, where.z);
            edit.Set(path, "rotation", rotation.x, rotation.y, rotation.z);
        };
        const std::string rays = fmt::format("movie/sun_lines/{}1", season.name);
        const Vector3 bundle = place - away * 2.3f;
        edit.Set(rays, "position", bundle.x, bundle.y, bundle.z);
        edit.Set(rays, "rotation", 0, heading, 0);
        at("_line01", place - away * 3.9f, {0, float(heading), 0});
        // The overhead ray's name stands just above the ray, in the gap below the next.
        at("_name01", place - away * 2.45f + Vector3{0, 0.12f, 0}, {float(NEAR_PITCH), float(heading), 0});
        at("_line02", place, {0, float(heading), -90});
        // At the equinoxes the axis and the boundary stand upright through the globe's middle as the camera sees
        // them: the name over the north pole ("Sunrise at the North Pole", 25 letters) stands on the Sun's side of
        // them, its right-hand end clear even as an upright window draws it half as large again.
        const bool equinox = std::abs(std::remainder(season.longitude, 180.0)) > 45;
        const std::string northName = fmt::format("movie/sun_lines/{}_name02", season.prefix);
        const double halfName = 0.5 * 25 * 0.45 * edit.Object(northName).value("labelSize", 1.0);
        const float clear = equinox ? float(1.5 * halfName + 0.1) : 0;
        // In June the north pole leans towards the Sun, and the Arctic Circle's name, off its end away from the Sun,
        // stands high on the right: "Midnight Sun" stands a little higher, clear of it.
        const float june = season.longitude == 180 ? 0.1f : 0;
        at("_name02", place + Vector3{0, 1.3f + june, 0} - away * clear, {float(NEAR_PITCH), float(heading), 0});
        // The south pole's name stands just under the pole and a little towards the Sun, clear of the axis's end and of
        // the circles' names away from the Sun, so that it keeps well above a subtitle of two lines in a small window.
        at("_name03", place - Vector3{0, 1.2f, 0} - away * 0.35f, {float(NEAR_PITCH), float(heading), 0});
    }

    // The circles that the words of each season name are named on the globe too, beside the end of each circle away
    // from the Sun: children of the season's names, so that they come and go with them.
    // In December the words name the overhead Sun on the Tropic of Capricorn and the two polar circles: the Tropic of
    // Cancer and the equator, drawn between them, are named too, so that no drawn circle goes unnamed.
    struct Named {
        const char* path;
        double latitude;
        const char* child = "circle";
    };
    const Named named[] = {{"w_name01", -tilt},     {"w_name01", tilt, "cancer"}, {"w_name01", 0, "equator"},
                           {"w_name02", 90 - tilt}, {"w_name03", tilt - 90},      {"s_name01", 0},
                           {"sum_name01", tilt},    {"sum_name02", 90 - tilt},    {"sum_name03", tilt - 90},
                           {"a_name01", 0}};
    for (const Named& circle : named) {
        const std::string prefix(circle.path, std::string_view(circle.path).find('_'));
        const Season& season = *std::ranges::find_if(SEASONS, [&](const Season& s) { return prefix == s.prefix; });
        const Vector3 place = PlaceOn(season.longitude), away = place.Normalized();
        const std::string parent = fmt::format("movie/sun_lines/{}", circle.path);
        const std::string path = parent + "/" + circle.child;
        // The end of the circle farthest from the Sun, as the camera beside the Earth sees it.
        const Vector3 across = (away - pole * Vector3::Dot(away, pole)).Normalized();
        const double latitude = circle.latitude * DEG_TO_RAD;
        const Vector3 end = pole * float(std::sin(latitude)) + across * float(std::cos(latitude));
        // The polar circles' ends lie where the limb curves in fastest, and their names would touch it above or
        // below: they stand further out. Each starts there and grows away from its end in an upright window.
        edit.Object(path)["labelAnchor"] = "left";
        edit.Object(path)["labelGrowth"] = CIRCLE_NAME_GROWTH;
        const double clear = std::abs(circle.latitude) > 45 ? POLAR_NAME_GAP : CIRCLE_NAME_GAP;
        // A polar circle's name stands a little further from the equator too, where the limb falls away from it.
        const float outwards = std::abs(circle.latitude) > 45 ? float(std::copysign(0.12, circle.latitude)) : 0;
        const Vector3 world = place + end + away * float(clear) + Vector3{0, outwards, 0};
        // In the frame of its parent, which stands where the season's name does and turns with the view.
        const auto& from = edit.Object(parent)["position"];
        const Vector3 offset = world - Vector3{from[0].get<float>(), from[1].get<float>(), from[2].get<float>()};
        const double yaw = -season.longitude * DEG_TO_RAD;
        const auto local = [&](Vector3 v) {
            const Vector3 o = v - Vector3{from[0].get<float>(), from[1].get<float>(), from[2].get<float>()};
            return Vector3{float(o.x * std::cos(yaw) - o.z * std::sin(yaw)), o.y,
                           float(o.x * std::sin(yaw) + o.z * std::cos(yaw))};
        };
        edit.Set(path, "position", offset.x * std::cos(yaw) - offset.z * std::sin(yaw), offset.y,
                 offset.x * std::sin(yaw) + offset.z * std::cos(yaw));
        // The polar circles' ends lie at the top and the bottom of the limb, where little of them is seen, and their
        // names stand well off them: a leader runs from each name back to its circle, so that it is seen to belong
        // to it.
        if (std::abs(circle.latitude) > 45) {
            const Vector3 toCamera{float(-std::sin(yaw)), 0, float(-std::cos(yaw))};
            const Vector3 inPlane = (toCamera - pole * Vector3::Dot(toCamera, pole)).Normalized();
            const Vector3 near = place + pole * float(std::sin(latitude)) + inPlane * float(std::cos(latitude));
            const Vector3 a = local(near), b = local(world);
            const Vector3 along = b - a;
            const float length = std::max(along.Magnitude() - float(LEADER_SHORT), 0.0f);
            const Vector3 turn =
                (Quaternion::LookRotation(along.Normalized(), Vector3::Up()) * Quaternion::Euler(0, -90, 0))
                    .EulerAngles();
            stage["objects"].push_back({{"path", parent + "/leader"},
                                        {"mesh", "Models/Props/Segment"},
                                        {"material", "circles"},
                                        {"position", {a.x, a.y, a.z}},
                                        {"rotation", {turn.x, turn.y, turn.z}},
                                        {"scale", {length, POLAR_LEADER_THICK, POLAR_LEADER_THICK}}});
        }
    }

    // In a window taller than wide the globe beside the camera is drawn larger: the camera stands nearer, and a little
    // to the right, so that the names that run out from the circles' ends on the right still end inside the window;
    // the names by the globe are drawn that much smaller, so that they keep their size on the screen and stand where
    // they did against the circles they name. The overhead ray's name, which would then stand off the window's left
    // side, comes in towards the globe and is drawn a little smaller still. At the end, where the moving circles are
    // named on both sides, the globe stands in the middle again. Drawn back, the camera stands where it does in any
    // window.
    const auto nearWeight = [](double s) { return std::pow(1 - BackAt(s), 3); };
    // The camera comes in to March's and September's views, and draws back from March's, at the equinoxes' aside.
    static const Schedule equinoxes{{0, 0},    {71.2, 0},  {72.6, 1},  {84.4, 1},
                                    {85.9, 0}, {103.2, 0}, {104.1, 1}, {131.25, 1}};
    // The opening's pose gives way to the seasons' while the camera is drawn back over the Sun.
    static const Schedule opening{{0, 1}, {36.5, 1}, {44.6, 0}, {131.25, 0}};
    const auto nearer = [&](double s) {
        const double beside = Mix(TALL_NEARER, TALL_OPENING_NEARER, opening.At(s));
        return Mix(Mix(beside, TALL_EQUINOX_NEARER, equinoxes.At(s)), TALL_END_NEARER,
                   ramp(s, TALL_CENTRED_FROM, TALL_CENTRED_TO));
    };
    // Nearer along the line of sight, which the lowered view beside the Earth tilts. Raised over the north pole, the
    // nearer camera also stands further up across the line of sight, so that the tall window sees the Arctic Circle's
    // ring round its cap more open still, the globe a little below the middle; lowered under the south pole it does
    // not, so that the globe keeps below the season's heading.
    const auto across = [&](double s) {
        return NEAR / nearer(s) * std::tan(std::max(lean(s) - NEAR_PITCH, 0.0) * TALL_LEAN_MORE * DEG_TO_RAD);
    };
    edit.Sample(CAMERA, "tallZ", STEP_FRAMES, [&](double s) {
        const double p = pitch(s) * DEG_TO_RAD;
        return (NEAR * std::cos(p) * (1 - 1 / nearer(s)) + across(s) * std::sin(p)) * nearWeight(s);
    });
    edit.Sample(CAMERA, "tallY", STEP_FRAMES, [&](double s) {
        const double p = pitch(s) * DEG_TO_RAD;
        return (-NEAR * std::sin(p) * (1 - 1 / nearer(s)) + across(s) * std::cos(p)) * nearWeight(s);
    });
    edit.Sample(CAMERA, "tallX", STEP_FRAMES, [&](double s) {
        const double aside =
            Mix(Mix(TALL_ASIDE, TALL_OPENING_ASIDE, opening.At(s)), TALL_EQUINOX_ASIDE, equinoxes.At(s));
        return aside * nearWeight(s) * (1 - ramp(s, TALL_CENTRED_FROM, TALL_CENTRED_TO));
    });
    const auto tallPose = [&](const std::string& path, double scale, Vector3 offset = {}) {
        edit.Object(path)["tall"] = {{"offset", {offset.x, offset.y, offset.z}}, {"scale", scale}};
    };
    for (const char* key : {"movie/camera1_aim/camera1/tilt_changed", "movie/camera1_aim/camera1/tilt_true"})
        tallPose(key, 1, {0, float(TALL_KEYS_UP), 0});
    for (const Circle& circle : circles)
        tallPose(fmt::format("movie/names/{}", circle.name), 1 / (TALL_OPENING_NEARER * LANDSCAPE_NAMES));
    // The moving circles' names keep their size on the screen as the camera stands less near for the end.
    for (const char* name : {"arctic", "cancer", "capricorn", "antarctic"}) {
        const std::string path = fmt::format("movie/box1/all_earth/tilt_names/{}", name);
        tallPose(path, 1 / (TALL_NEARER * LANDSCAPE_NAMES));
        edit.Sample(path, "tallScale", STEP_FRAMES, [&](double s) {
            return Mix(1, TALL_END_NAMES, ramp(s, TALL_CENTRED_FROM, TALL_CENTRED_TO)) / (nearer(s) * LANDSCAPE_NAMES);
        });
    }
    for (const Season& season : SEASONS) {
        const Vector3 away = PlaceOn(season.longitude).Normalized();
        const double yaw = -season.longitude * DEG_TO_RAD;
        for (const char* suffix : {"_name01", "_name02", "_name03"}) {
            const std::string parent = fmt::format("movie/sun_lines/{}{}", season.prefix, suffix);
            const bool overhead = std::string_view(suffix) == "_name01";
            // At the equinoxes the name over the north pole stands towards the Sun by as much as half its larger
            // width in a landscape window: an upright window, which draws it smaller, takes it back by the difference.
            const bool equinox = std::abs(std::remainder(season.longitude, 180.0)) > 45;
            const double closer = equinox ? TALL_EQUINOX_NEARER : TALL_NEARER;
            const double scale = (overhead ? TALL_OVERHEAD_SMALLER : 1) / (closer * LANDSCAPE_NAMES);
            const double northHalf = 0.5 * 25 * 0.45 * edit.Object(parent).value("labelSize", 1.0);
            const Vector3 in = overhead ? away * float(equinox ? TALL_EQUINOX_OVERHEAD_IN : TALL_OVERHEAD_IN)
                               : equinox && std::string_view(suffix) == "_name02"
                                   ? away * float(1.5 * northHalf * (1 - 1 / LANDSCAPE_NAMES) + TALL_POLE_IN)
                                   : Vector3{};
            tallPose(parent, scale, in);
            // The circles' names below it keep their places on the globe and their size on the screen: their
            // offsets undo their parent's, turned into its frame, and its smaller scale.
            const Vector3 inLocal{float(in.x * std::cos(yaw) - in.z * std::sin(yaw)), in.y,
                                  float(in.x * std::sin(yaw) + in.z * std::cos(yaw))};
            for (const Named& circle : named) {
                if (parent != fmt::format("movie/sun_lines/{}", circle.path))
                    continue;
                const std::string path = parent + "/" + circle.child;
                const auto& at = edit.Object(path)["position"];
                const Vector3 c{at[0].get<float>(), at[1].get<float>(), at[2].get<float>()};
                tallPose(path, 1 / (closer * LANDSCAPE_NAMES * scale), (c - inLocal) * float(1 / scale) - c);
                // A leader keeps its place and its size on the globe.
                if (std::abs(circle.latitude) > 45) {
                    const auto& from = edit.Object(parent + "/leader")["position"];
                    const Vector3 l{from[0].get<float>(), from[1].get<float>(), from[2].get<float>()};
                    tallPose(parent + "/leader", 1 / scale, (l - inLocal) * float(1 / scale) - l);
                }
            }
        }
    }

    // While the view beside the Earth is lowered in December or raised in June, the overhead ray's name, far out on
    // the left, turns with it, so that it stays square to the view rather than drawn slanted; the circles' names below
    // it turn back by as much, so that they keep their places on the globe, in every window.
    for (const Named& circle : named) {
        if (std::string_view(circle.path) != "w_name01" && std::string_view(circle.path) != "sum_name01")
            continue;
        const std::string parent = fmt::format("movie/sun_lines/{}", circle.path);
        if (std::string_view(circle.child) == "circle")
            edit.Sample(parent, "rotation.x", STEP_FRAMES, pitch);
        const auto unturned = [&](Vector3 v, double s) {
            const double p = pitch(s) * DEG_TO_RAD;
            return std::pair{v.y * std::cos(p) + v.z * std::sin(p), -v.y * std::sin(p) + v.z * std::cos(p)};
        };
        const std::string path = parent + "/" + circle.child;
        const auto& at = edit.Object(path)["position"];
        const Vector3 c{at[0].get<float>(), at[1].get<float>(), at[2].get<float>()};
        const auto& by = edit.Object(path)["tall"]["offset"];
        const Vector3 o{by[0].get<float>(), by[1].get<float>(), by[2].get<float>()};
        // Seen from above or below, the globe's limb comes out to meet the inner end of December's overhead circle's
        // name: it stands off a little further with the lean, so that it still starts off the globe.
        // An upright window draws the ray's name and so its frame smaller: the step out is undone by as much there.
        const double shrunk = edit.Object(parent)["tall"]["scale"].get<double>();
        const double step = std::string_view(circle.path) == "w_name01" && std::string_view(circle.child) == "circle"
                                ? LEANED_NAMES_OUT
                                : 0.0;
        const auto out = [=](double s) { return step * std::abs(std::sin(pitch(s) * DEG_TO_RAD)); };
        edit.Sample(path, "position.x", STEP_FRAMES, [=](double s) { return c.x + out(s); });
        edit.Sample(path, "tallX", STEP_FRAMES, [=](double s) { return o.x + out(s) * (1 / shrunk - 1); });
        edit.Sample(path, "position.y", STEP_FRAMES, [=](double s) { return unturned(c, s).first; });
        edit.Sample(path, "position.z", STEP_FRAMES, [=](double s) { return unturned(c, s).second; });
        edit.Sample(path, "tallY", STEP_FRAMES, [=](double s) { return unturned(o, s).first; });
        edit.Sample(path, "tallZ", STEP_FRAMES, [=](double s) { return unturned(o, s).second; });
    }

    // Drawn back, copies of the Earth, each with its axis, stay where it has been: every 30 degrees of the year it
    // goes round as the words say that the axis keeps pointing the same way, so that the axes can be seen side by
    // side, all one way; and in the later views over the Sun, at the four seasons' places under their names. Each is
    // a globe of the Earth lit by the Sun as the Earth there is, its night side kept in shape by a faint glow; a body
    // cannot fade, so a copy comes and goes by growing from its centre and shrinking back, while its axis fades. A
    // copy gives way to the Earth where the Earth stands.
    auto& objects = stage["objects"];
    auto& materials = stage["materials"];
    materials["ghost_axis"] = {{"color", "#f0f4fa00"}, {"texture", "Textures/Props/Line"}};
    objects.push_back({{"path", "movie/ghosts"}});
    for (int longitude = 0; longitude < 360; longitude += GHOST_EVERY) {
        const std::string path = fmt::format("movie/ghosts/at{:03}", longitude);
        const Vector3 place = PlaceOn(longitude);
        const double scale = EARTH_SCALE_FAR;
        const double axisLength = AXIS_FAR, axisThick = AXIS_THICK_FAR;
        objects.push_back({{"path", path},
                           {"position", {place.x, 0, place.z}},
                           {"rotation", {0, 0, -tilt}},
                           {"scale", {scale, scale, scale}}});
        objects.push_back({{"path", path + "/globe"},
                           {"body",
                            {{"name", "Earth"},
                             {"light", "movie/sun"},
                             {"camera", CAMERA},
                             {"rotateSpeed", 0},
                             {"cloudsRotateSpeed", 0},
                             {"atmosphere", false},
                             {"hiSurface", false},
                             {"nightGlow", "#1c2e48"}}}});
        objects.push_back({{"path", path + "/axis"},
                           {"position", {0, AXIS_NORTHWARDS * axisLength, 0}},
                           {"scale", {axisThick, axisLength, axisThick}},
                           {"mesh", "Models/Props/Axis"},
                           {"material", "ghost_axis"}});
        const bool season = longitude % 90 == 0;
        // Those between the seasons' places go as LINE09 starts to name the four seasons (38.8 s), so that each
        // name stands over its own copy alone; the seasons' own stay while they are named.
        const double gone = season ? 44.6 : 38.6;
        const auto shown = [=](double s) {
            const double earth = EarthAt(s);
            const double passed =
                s < 46.6 ? ramp(earth, longitude + 10, longitude + 16) * (1 - ramp(s, gone, gone + 0.8)) : 0;
            const double later = season && s > 60 ? 1 : 0;
            const double apart = std::abs(std::remainder(earth - longitude, 360.0));
            // Only once the camera is nearly drawn back, so that none is seen large and cut by the window's edge as
            // the camera passes it.
            // The copies by the near side of the orbit would stand in the subtitle while the camera still rises.
            return GHOST_ALPHA * std::max(passed, later * ramp(apart, 10, 16)) * ramp(BackAt(s), 0.93, 0.995);
        };
        // Grown with a smooth step, so that it swells into view rather than popping up.
        const auto size = [=](double s) {
            const double share = std::clamp(shown(s) / GHOST_ALPHA, 0.0, 1.0);
            return share * share * (3 - 2 * share);
        };
        for (const char* axis : {"scale.x", "scale.y", "scale.z"})
            edit.Sample(path + "/globe", axis, STEP_FRAMES, size);
        edit.Sample(path + "/globe", "active", STEP_FRAMES, [=](double s) { return size(s) > 0.01 ? 1.0 : 0.0; });
        edit.Sample(path + "/axis", "color.a", STEP_FRAMES, shown);
    }
}

} // namespace Bake::Seasons
