/// What the script of the movie of day, night and the seasons switches and fades in its stage, row by row in the order
/// it registers them. Frames of the 24-a-second grid; on/off keys are 0 or 1, alpha keys the material's alpha.
#pragma once

#include "movies/scripts/stage_tracks.h"

namespace Orvane::Skyloom::Movies::Movie02 {

using enum StageTrackKind;

// The clock face fades out and back while the clock is shown.
inline constexpr ScriptKey CLOCK_FACE[] = {{0, 1}, {790, 1}, {840, 0}, {960, 0}, {1010, 1}};
inline constexpr ScriptKey EARTH_ORBIT[] = {{0, 0}, {360, 1}, {1335, 0}};
inline constexpr ScriptKey CLOCK[] = {{0, 0}, {580, 1}, {1160, 0}};
inline constexpr ScriptKey CLOCK_NAME[] = {{0, 0}, {700, 1}, {1100, 0}};
inline constexpr ScriptKey MERIDIAN[] = {{0, 0}, {480, 1}, {1100, 0}};
inline constexpr ScriptKey MERIDIAN_NAME[] = {{0, 0}, {480, 1}, {550, 0}};
inline constexpr ScriptKey AXIS_NAME[] = {{0, 0}, {1160, 1}, {1280, 0}};
inline constexpr ScriptKey AXIS_ANGLE_NAME[] = {{0, 0}, {1220, 1}, {1280, 0}};
// Its closing key, which changes nothing, ends the timeline on the clip's last frame.
inline constexpr ScriptKey EARTH_AXIS[] = {{0, 0}, {360, 1}, {2600, 0}, {2800, 0}};
inline constexpr ScriptKey EQUATOR[] = {{0, 0}, {1580, 1}, {2600, 0}};
inline constexpr ScriptKey SUN_RAYS[] = {{0, 0}, {1560, 1}, {2600, 0}};
inline constexpr ScriptKey SEASONS[] = {{0, 0}, {1340, 1}, {2600, 0}};
inline constexpr ScriptKey SEASON_NAMES[] = {{0, 0}, {1344, 1}, {1565, 0}};
inline constexpr ScriptKey WINTER_NAME[] = {{0, 0}, {1580, 1}, {1680, 0}};
inline constexpr ScriptKey SPRING_NAME[] = {{0, 0}, {1840, 1}, {1940, 0}};
inline constexpr ScriptKey SUMMER_NAME[] = {{0, 0}, {2080, 1}, {2180, 0}};
inline constexpr ScriptKey AUTUMN_NAME[] = {{0, 0}, {2320, 1}, {2420, 0}};
inline constexpr ScriptKey WINTER_MARK[] = {{0, 0}, {1685, 1}, {2557, 0}};
inline constexpr ScriptKey SPRING_MARK[] = {{0, 0}, {1945, 1}, {2600, 0}};
inline constexpr ScriptKey SUMMER_MARK[] = {{0, 0}, {2185, 1}, {2600, 0}};
inline constexpr ScriptKey AUTUMN_MARK[] = {{0, 0}, {2425, 1}, {2600, 0}};

inline constexpr StageTrack STAGE_TRACKS[] = {
    {"movie/clock/pPlane10", Alpha, CLOCK_FACE},
    {"movie/earth_orbita", OnOff, EARTH_ORBIT},
    {"movie/clock", OnOff, CLOCK},
    {"movie/name_clock", OnOff, CLOCK_NAME},
    {"movie/merid1", OnOff, MERIDIAN},
    {"movie/name_merid", OnOff, MERIDIAN_NAME},
    {"movie/name_axis", OnOff, AXIS_NAME},
    {"movie/name_ax_angle", OnOff, AXIS_ANGLE_NAME},
    {"movie/box1/all_earth/earth_os", OnOff, EARTH_AXIS},
    {"movie/box1/all_earth/ecvator", OnOff, EQUATOR},
    {"movie/box1/sun_lines", OnOff, SUN_RAYS},
    {"movie/box1/sun_lines3", OnOff, SUN_RAYS},
    {"movie/seasons", OnOff, SEASONS},
    {"movie/names", OnOff, SEASON_NAMES},
    {"movie/all_names/names_win", OnOff, WINTER_NAME},
    {"movie/all_names/names_spr", OnOff, SPRING_NAME},
    {"movie/all_names/names_sum", OnOff, SUMMER_NAME},
    {"movie/all_names/names_aut", OnOff, AUTUMN_NAME},
    {"movie/blue_win", OnOff, WINTER_MARK},
    {"movie/blue_spring", OnOff, SPRING_MARK},
    {"movie/blue_sum", OnOff, SUMMER_MARK},
    {"movie/blue_aut", OnOff, AUTUMN_MARK},
};

inline constexpr auto PATHS = PathsOf(STAGE_TRACKS);
inline constexpr ScriptTracks TRACKS{"Movie02", PATHS, LastFrameOf(STAGE_TRACKS)};

} // namespace Orvane::Skyloom::Movies::Movie02
