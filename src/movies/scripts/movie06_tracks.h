/// What the script of the movie of the globe's circles and the Sun's rays through the seasons switches and fades in
/// its stage, row by row in the order it registers them. Frames of the 24-a-second grid; on/off keys are 0 or 1, alpha
/// keys the material's alpha.
#pragma once

#include "movies/scripts/stage_tracks.h"

namespace Orvane::Skyloom::Movies::Movie06 {

using enum StageTrackKind;

// Always on, and ending the timeline on the clip's last frame. The authored envelopes hold more keys between these,
// all on, which change nothing.
inline constexpr ScriptKey CAMERA_AIM[] = {{100, 1}, {3150, 1}};
inline constexpr ScriptKey EARTH_GROUP[] = {{-1000, 1}, {3150, 1}};
inline constexpr ScriptKey EARTH[] = {{-1000, 1}, {500, 1}, {3150, 1}};

inline constexpr ScriptKey EARTH_ORBIT[] = {{780, 0}, {830, 1}, {3029, 1}, {3079, 0}};
inline constexpr ScriptKey AXIS_NAME[] = {{580, 0}, {600, 1}, {739, 1}, {759, 0}};
inline constexpr ScriptKey AXIS_ANGLE[] = {{620, 0}, {640, 1}, {739, 1}, {759, 0}};
// Each season's name fades in and out over 20 frames at its moments; equal keys in between only hold the value.
inline constexpr ScriptKey WINTER_NAME[] = {{910, 0},  {930, 1},  {1076, 1}, {1101, 1}, {1600, 1}, {1650, 1}, {1699, 1},
                                            {1719, 0}, {2030, 0}, {2050, 1}, {2129, 1}, {2149, 0}, {2414, 0}, {2434, 1},
                                            {2468, 1}, {2488, 0}, {2779, 0}, {2799, 1}, {2948, 1}, {2968, 0}};
inline constexpr ScriptKey SPRING_NAME[] = {{910, 0},  {930, 1},  {1075, 1}, {1095, 0}, {1611, 0}, {1631, 1},
                                            {1701, 1}, {1751, 1}, {2001, 1}, {2051, 1}, {2101, 1}, {2119, 1},
                                            {2139, 0}, {2415, 0}, {2435, 1}, {2469, 1}, {2489, 0}, {2781, 0},
                                            {2801, 1}, {2949, 1}, {2969, 0}};
inline constexpr ScriptKey SUMMER_NAME[] = {{910, 0},  {930, 1},  {1074, 1}, {1094, 0}, {1610, 0}, {1630, 1}, {1699, 1},
                                            {1719, 0}, {2030, 0}, {2050, 1}, {2100, 1}, {2150, 1}, {2400, 1}, {2450, 1},
                                            {2469, 1}, {2489, 0}, {2780, 0}, {2800, 1}, {2949, 1}, {2969, 0}};
inline constexpr ScriptKey AUTUMN_NAME[] = {{910, 0},  {930, 1},  {1074, 1}, {1094, 0}, {1611, 0}, {1631, 1},
                                            {1700, 1}, {1720, 0}, {2031, 0}, {2051, 1}, {2130, 1}, {2150, 0},
                                            {2416, 0}, {2436, 1}, {2451, 1}, {2501, 1}, {2751, 1}, {2801, 1},
                                            {2851, 1}, {2950, 1}, {2970, 0}};
// The five labels of the polar circles, the tropics and the equator, and the Earth's lines, together from 13.33 s to
// 23.71 s.
inline constexpr ScriptKey CIRCLES[] = {{320, 0}, {340, 1}, {549, 1}, {569, 0}};
inline constexpr ScriptKey EARTH_AXIS[] = {{260, 0}, {280, 1}, {3028, 1}, {3048, 0}};

// Each season's rays: the group fades, its first line and name come first, the second line and the other names
// later, and all go together.
inline constexpr ScriptKey WINTER_RAYS[] = {{1100, 0}, {1120, 1}, {1589, 1}, {1609, 0}};
inline constexpr ScriptKey WINTER_FIRST[] = {{1169, 0}, {1170, 1}, {1599, 1}, {1600, 0}};
inline constexpr ScriptKey WINTER_SECOND[] = {{1319, 0}, {1320, 1}, {1599, 1}, {1600, 0}};
inline constexpr ScriptKey SPRING_RAYS[] = {{1750, 0}, {1770, 1}, {1989, 1}, {2009, 0}};
inline constexpr ScriptKey SPRING_FIRST[] = {{1819, 0}, {1820, 1}, {1999, 1}, {2000, 0}};
inline constexpr ScriptKey SPRING_SECOND[] = {{1899, 0}, {1900, 1}, {1999, 1}, {2000, 0}};
inline constexpr ScriptKey SUMMER_RAYS[] = {{2150, 0}, {2170, 1}, {2389, 1}, {2409, 0}};
inline constexpr ScriptKey SUMMER_FIRST[] = {{2219, 0}, {2220, 1}, {2399, 1}, {2400, 0}};
inline constexpr ScriptKey SUMMER_SECOND[] = {{2299, 0}, {2300, 1}, {2399, 1}, {2400, 0}};
inline constexpr ScriptKey AUTUMN_RAYS[] = {{2500, 0}, {2520, 1}, {2739, 1}, {2759, 0}};
inline constexpr ScriptKey AUTUMN_FIRST[] = {{2569, 0}, {2570, 1}, {2749, 1}, {2750, 0}};
inline constexpr ScriptKey AUTUMN_SECOND[] = {{2649, 0}, {2650, 1}, {2749, 1}, {2750, 0}};

inline constexpr StageTrack STAGE_TRACKS[] = {
    {"movie/camera1_aim", OnOff, CAMERA_AIM},
    {"movie/earth_orbita", Alpha, EARTH_ORBIT},
    {"movie/axis/name", Alpha, AXIS_NAME},
    {"movie/axis/angle", Alpha, AXIS_ANGLE},
    {"movie/names/win", Alpha, WINTER_NAME},
    {"movie/names/spr", Alpha, SPRING_NAME},
    {"movie/names/sum", Alpha, SUMMER_NAME},
    {"movie/names/aut", Alpha, AUTUMN_NAME},
    {"movie/names/arc_circle", Alpha, CIRCLES},
    {"movie/names/trop_cancer", Alpha, CIRCLES},
    {"movie/names/equator", Alpha, CIRCLES},
    {"movie/names/trop_capricorn", Alpha, CIRCLES},
    {"movie/names/ant_circle", Alpha, CIRCLES},
    {"movie/box1", OnOff, EARTH_GROUP},
    {"movie/box1/all_earth", OnOff, EARTH_GROUP},
    {"movie/box1/all_earth/earth_os", Alpha, EARTH_AXIS},
    {"movie/box1/all_earth/earth", OnOff, EARTH},
    {"movie/box1/all_earth/lines", Alpha, CIRCLES},
    {"movie/sun_lines/win1", Alpha, WINTER_RAYS},
    {"movie/sun_lines/w_line01", OnOff, WINTER_FIRST},
    {"movie/sun_lines/w_name01", OnOff, WINTER_FIRST},
    {"movie/sun_lines/w_line02", OnOff, WINTER_SECOND},
    {"movie/sun_lines/w_name02", OnOff, WINTER_SECOND},
    {"movie/sun_lines/w_name03", OnOff, WINTER_SECOND},
    {"movie/sun_lines/spr1", Alpha, SPRING_RAYS},
    {"movie/sun_lines/s_line01", OnOff, SPRING_FIRST},
    {"movie/sun_lines/s_name01", OnOff, SPRING_FIRST},
    {"movie/sun_lines/s_line02", OnOff, SPRING_SECOND},
    {"movie/sun_lines/s_name02", OnOff, SPRING_SECOND},
    {"movie/sun_lines/s_name03", OnOff, SPRING_SECOND},
    {"movie/sun_lines/sum1", Alpha, SUMMER_RAYS},
    {"movie/sun_lines/sum_line01", OnOff, SUMMER_FIRST},
    {"movie/sun_lines/sum_name01", OnOff, SUMMER_FIRST},
    {"movie/sun_lines/sum_line02", OnOff, SUMMER_SECOND},
    {"movie/sun_lines/sum_name02", OnOff, SUMMER_SECOND},
    {"movie/sun_lines/sum_name03", OnOff, SUMMER_SECOND},
    {"movie/sun_lines/aut1", Alpha, AUTUMN_RAYS},
    {"movie/sun_lines/a_line01", OnOff, AUTUMN_FIRST},
    {"movie/sun_lines/a_name01", OnOff, AUTUMN_FIRST},
    {"movie/sun_lines/a_line02", OnOff, AUTUMN_SECOND},
    {"movie/sun_lines/a_name02", OnOff, AUTUMN_SECOND},
    {"movie/sun_lines/a_name03", OnOff, AUTUMN_SECOND},
};

inline constexpr auto PATHS = PathsOf(STAGE_TRACKS);
inline constexpr ScriptTracks TRACKS{"Movie06", PATHS, LastFrameOf(STAGE_TRACKS)};

} // namespace Orvane::Skyloom::Movies::Movie06
