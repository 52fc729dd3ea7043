/// What the script of the movie of the Earth and the Moon round their barycentre switches and fades in its stage, row
/// by row in the order it registers them. Frames of the 24-a-second grid; on/off keys are 0 or 1, alpha keys the
/// material's alpha.
#pragma once

#include "movies/scripts/stage_tracks.h"

namespace Orvane::Skyloom::Movies::Movie05 {

using enum StageTrackKind;

inline constexpr ScriptKey MOON_ORBIT[] = {{950, 0}, {1000, 1}, {1549, 1}, {1599, 0}};
// Always on: these keys end the timeline on the clip's last frame.
inline constexpr ScriptKey EARTH_AND_MOON[] = {{1060, 1}, {2560, 1}, {2800, 1}};
inline constexpr ScriptKey BLUE[] = {{810, 0}, {860, 1}, {1500, 1}, {1600, 1}, {2579, 1}, {2629, 0}};
// On from the start, off for the rest of the movie from 66.67 s.
inline constexpr ScriptKey MOON[] = {{1599, 1}, {1600, 0}};
inline constexpr ScriptKey EARTH_GROUP[] = {{1060, 1}, {2560, 1}, {2800, 1}};
// The Earth's axis, from 62.5 s to 107.4 s. Every view of this movie looks down on the orbit's plane, where the tilted
// axis is foreshortened: the stage draws it long enough to stand out beyond the globe on both sides.
inline constexpr ScriptKey EARTH_AXIS[] = {{1480, 0}, {1500, 1}, {2578, 1}, {2598, 0}};
inline constexpr ScriptKey EARTH[] = {{1, 1}, {2800, 1}};
// Arrows 1 to 4 come one by one and leave together; 5 and 6, the Moon's pulls on the near and the far side, show
// together with their name, and stay beside the stretch that their difference makes (the stage's own, from 36.7 s).
inline constexpr ScriptKey NAME1[] = {{440, 0}, {460, 1}, {744, 1}, {764, 0}};
inline constexpr ScriptKey ARROW1[] = {{499, 0}, {500, 1}, {759, 1}, {760, 0}};
inline constexpr ScriptKey ARROW2[] = {{539, 0}, {540, 1}, {759, 1}, {760, 0}};
inline constexpr ScriptKey NAME2[] = {{580, 0}, {600, 1}, {744, 1}, {764, 0}};
inline constexpr ScriptKey ARROW3[] = {{639, 0}, {640, 1}, {759, 1}, {760, 0}};
inline constexpr ScriptKey ARROW4[] = {{679, 0}, {680, 1}, {759, 1}, {760, 0}};
inline constexpr ScriptKey NAME3[] = {{785, 0}, {805, 1}, {929, 1}, {949, 0}};
inline constexpr ScriptKey ARROWS5_6[] = {{794, 0}, {795, 1}, {939, 1}, {940, 0}};
inline constexpr ScriptKey BARYCENTRE_NAME[] = {{970, 0}, {1020, 1}, {1199, 1}, {1249, 0}};
inline constexpr ScriptKey BARYCENTRE[] = {{970, 0}, {1020, 1}, {1496, 1}, {1546, 0}};
// The pictures from 80 s to 97.5 s; "not" and "ye" come on at frames 2080 and 2260 and stay on under them.
inline constexpr ScriptKey PICTURES[] = {{1919, 0}, {1920, 1}, {1940, 1}, {2120, 1},
                                         {2140, 1}, {2320, 1}, {2339, 1}, {2340, 0}};
inline constexpr ScriptKey NOT[] = {{2079, 0}, {2080, 1}};
inline constexpr ScriptKey WAVE[] = {{1990, 1}, {2053, 1}};
inline constexpr ScriptKey ROCK_ARROW[] = {{2179, 0}, {2180, 1}, {2190, 1}, {2230, 1}};
inline constexpr ScriptKey YE[] = {{2259, 0}, {2260, 1}};
inline constexpr ScriptKey ROCK[] = {{2190, 1}, {2230, 1}};

inline constexpr StageTrack STAGE_TRACKS[] = {
    {"movie/moon_orbita", Alpha, MOON_ORBIT},
    {"movie/pot_all", OnOff, EARTH_AND_MOON},
    {"movie/pot_all/blue", Alpha, BLUE},
    {"movie/pot_all/moon", OnOff, MOON},
    {"movie/pot_all/all_earth", OnOff, EARTH_GROUP},
    {"movie/pot_all/all_earth/earth_os", Alpha, EARTH_AXIS},
    {"movie/pot_all/all_earth/potate", OnOff, EARTH},
    {"movie/all_arrows/name1", Alpha, NAME1},
    {"movie/all_arrows/arrow1", OnOff, ARROW1},
    {"movie/all_arrows/arrow2", OnOff, ARROW2},
    {"movie/all_arrows/name2", Alpha, NAME2},
    {"movie/all_arrows/arrow3", OnOff, ARROW3},
    {"movie/all_arrows/arrow4", OnOff, ARROW4},
    {"movie/all_arrows/name3", Alpha, NAME3},
    {"movie/all_arrows/arrow5", OnOff, ARROWS5_6},
    {"movie/all_arrows/arrow6", OnOff, ARROWS5_6},
    {"movie/all_arrows/name_ari", Alpha, BARYCENTRE_NAME},
    {"movie/all_arrows/baricentre", Alpha, BARYCENTRE},
    {"movie/all_pictures", OnOff, PICTURES},
    {"movie/all_pictures/not", OnOff, NOT},
    {"movie/all_pictures/wave_arr", OnOff, WAVE},
    {"movie/all_pictures/wave01", OnOff, WAVE},
    {"movie/all_pictures/rock_arr", OnOff, ROCK_ARROW},
    {"movie/all_pictures/ye", OnOff, YE},
    {"movie/all_pictures/rock02", OnOff, ROCK},
};

inline constexpr auto PATHS = PathsOf(STAGE_TRACKS);
inline constexpr ScriptTracks TRACKS{"Movie05", PATHS, LastFrameOf(STAGE_TRACKS)};

} // namespace Orvane::Skyloom::Movies::Movie05
