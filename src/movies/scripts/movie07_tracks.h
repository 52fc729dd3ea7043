/// What the script of the movie of the ecliptic and the zodiac fades in its stage, row by row in the order it
/// registers them. Frames of the 24-a-second grid; on/off keys are 0 or 1, alpha keys the material's alpha.
#pragma once

#include "movies/scripts/stage_tracks.h"

namespace Orvane::Skyloom::Movies::Movie07 {

using enum StageTrackKind;

inline constexpr ScriptKey EARTH_ORBIT[] = {{270, 0}, {320, 1}, {1129, 1}, {1179, 0}};
inline constexpr ScriptKey GRID[] = {{530, 0}, {580, 1}, {719, 1}, {769, 0}};
inline constexpr ScriptKey ECLIPTIC[] = {{620, 0}, {670, 1}, {1999, 1}, {2049, 0}};
inline constexpr ScriptKey BLUE_SPHERES[] = {{620, 0}, {670, 1}, {1099, 1}, {1149, 0}};
inline constexpr ScriptKey ZODIAC_BAND[] = {{710, 0}, {760, 1}, {1999, 1}, {2049, 0}};
inline constexpr ScriptKey ORBIT_NAME[] = {{300, 0}, {320, 1}, {409, 1}, {429, 0}};
inline constexpr ScriptKey ECLIPTIC_NAME[] = {{560, 0}, {580, 1}, {669, 1}, {689, 0}};
inline constexpr ScriptKey ZODIAC_NAME[] = {{740, 0}, {760, 1}, {879, 1}, {899, 0}};
inline constexpr ScriptKey SPRING_NAME[] = {{860, 0}, {880, 1}, {1040, 1}, {1115, 1}, {1123, 1}, {1143, 0}};
inline constexpr ScriptKey EARTH_AXIS[] = {{300, 0}, {320, 1}, {1129, 1}, {1149, 0}};
// Always on: these keys end the timeline on the clip's last frame.
inline constexpr ScriptKey EARTH[] = {{-1000, 1}, {500, 1}, {2300, 1}};
// One picture at a time: each fades in over 20 frames while the one before fades out, 60 frames after it.
inline constexpr ScriptKey PICTURE01[] = {{1180, 0}, {1200, 1}, {1259, 1}, {1279, 0}};
inline constexpr ScriptKey PICTURE02[] = {{1250, 0}, {1270, 1}, {1319, 1}, {1339, 0}};
inline constexpr ScriptKey PICTURE03[] = {{1310, 0}, {1330, 1}, {1379, 1}, {1399, 0}};
inline constexpr ScriptKey PICTURE04[] = {{1370, 0}, {1390, 1}, {1439, 1}, {1459, 0}};
inline constexpr ScriptKey PICTURE05[] = {{1430, 0}, {1450, 1}, {1499, 1}, {1519, 0}};
inline constexpr ScriptKey PICTURE06[] = {{1490, 0}, {1510, 1}, {1559, 1}, {1579, 0}};
inline constexpr ScriptKey PICTURE07[] = {{1550, 0}, {1570, 1}, {1619, 1}, {1639, 0}};
inline constexpr ScriptKey PICTURE08[] = {{1610, 0}, {1630, 1}, {1679, 1}, {1699, 0}};
inline constexpr ScriptKey PICTURE09[] = {{1670, 0}, {1690, 1}, {1739, 1}, {1759, 0}};
inline constexpr ScriptKey PICTURE10[] = {{1730, 0}, {1750, 1}, {1799, 1}, {1819, 0}};
inline constexpr ScriptKey PICTURE11[] = {{1790, 0}, {1810, 1}, {1859, 1}, {1879, 0}};
inline constexpr ScriptKey PICTURE12[] = {{1850, 0}, {1870, 1}, {1919, 1}, {1939, 0}};
inline constexpr ScriptKey DIRECTION[] = {{1050, 0}, {1100, 1}, {1150, 1}, {1220, 1}, {1760, 1}, {1999, 1}, {2049, 0}};

inline constexpr StageTrack STAGE_TRACKS[] = {
    {"movie/earth_orbita", Alpha, EARTH_ORBIT},
    {"movie/grid", Alpha, GRID},
    {"movie/ecliptic", Alpha, ECLIPTIC},
    {"movie/blue_sphere/sph1", Alpha, BLUE_SPHERES},
    {"movie/blue_sphere/sph2", Alpha, BLUE_SPHERES},
    {"movie/blue_sphere/sph3", Alpha, BLUE_SPHERES},
    {"movie/blue_sphere/sph4", Alpha, BLUE_SPHERES},
    {"movie/all_zod/zod01", Alpha, ZODIAC_BAND},
    {"movie/all_zod/zod02", Alpha, ZODIAC_BAND},
    {"movie/all_names/name_orbit", Alpha, ORBIT_NAME},
    {"movie/all_names/name_ecliptic", Alpha, ECLIPTIC_NAME},
    {"movie/all_names/name_Zod", Alpha, ZODIAC_NAME},
    {"movie/all_names/name_spring", Alpha, SPRING_NAME},
    {"movie/box1/all_earth/earth_os", Alpha, EARTH_AXIS},
    {"movie/box1/all_earth/earth", OnOff, EARTH},
    {"movie/zodiac_PICT/pict01", Alpha, PICTURE01},
    {"movie/zodiac_PICT/pict02", Alpha, PICTURE02},
    {"movie/zodiac_PICT/pict03", Alpha, PICTURE03},
    {"movie/zodiac_PICT/pict04", Alpha, PICTURE04},
    {"movie/zodiac_PICT/pict05", Alpha, PICTURE05},
    {"movie/zodiac_PICT/pict06", Alpha, PICTURE06},
    {"movie/zodiac_PICT/pict07", Alpha, PICTURE07},
    {"movie/zodiac_PICT/pict08", Alpha, PICTURE08},
    {"movie/zodiac_PICT/pict09", Alpha, PICTURE09},
    {"movie/zodiac_PICT/pict10", Alpha, PICTURE10},
    {"movie/zodiac_PICT/pict11", Alpha, PICTURE11},
    {"movie/zodiac_PICT/pict12", Alpha, PICTURE12},
    {"movie/pot_360/line_direct", Alpha, DIRECTION},
};

/// The twelve zodiac pictures, in the order they show.
inline constexpr std::span<const StageTrack> PICTURES{STAGE_TRACKS + 15, 12};

inline constexpr auto PATHS = PathsOf(STAGE_TRACKS);
inline constexpr ScriptTracks TRACKS{"Movie07", PATHS, LastFrameOf(STAGE_TRACKS)};

} // namespace Orvane::Skyloom::Movies::Movie07
