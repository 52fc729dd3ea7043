/// What the script of the movie of shadows and eclipses tints, switches and fades in its stage, row by row in the
/// order it registers them. Frames of the 24-a-second grid; on/off keys are 0 or 1, alpha keys the material's alpha.
#pragma once

#include "movies/scripts/stage_tracks.h"

namespace Orvane::Skyloom::Movies::Movie03 {

using enum StageTrackKind;

/// The player's star camera, whose background the tint colours.
inline constexpr std::string_view STARS_CAMERA = "StarsCamera";

/// Black to a dark blue-grey over the first 10.4 s, so that the black shadows stand out, and back to dark grey from
/// 127.1 s to 131.25 s. Flat tangents; the values are multiples of 1/255.
inline constexpr TintKey BACKGROUND[] = {
    {0, 0, 0, 0},
    {150, 16 / 255.f, 16 / 255.f, 16 / 255.f},
    {250, 32 / 255.f, 40 / 255.f, 50 / 255.f},
    {3050, 32 / 255.f, 40 / 255.f, 50 / 255.f},
    {3150, 16 / 255.f, 16 / 255.f, 16 / 255.f},
    {3300, 16 / 255.f, 16 / 255.f, 16 / 255.f},
};

inline constexpr std::string_view MOON_SHADOW =
    "movie/Potate_round360/pot_360/potate_global10/pot_rounde360/pot_360 1/moon/pot_25/pot/shadow";

// The Moon crosses the Earth's shadow while the narration speaks of the eclipse, and stays copper red for as long as
// it is said to be (frames 960 to 1060).
inline constexpr ScriptKey EARTH_SHADOW[] = {{0, 0}, {810, 1}, {1110, 0}};
inline constexpr ScriptKey EARTH_SHADOW_FADE[] = {{810, 0}, {860, 1}, {1060, 1}, {1110, 0}};
// The surfaces of the penumbra and the umbra fade in while their groups are still off (the umbra's from frame 300, the
// penumbra's from frame 400): a child shows only under an active parent, so the group's on/off track decides, and
// each surface appears, fully opaque, when its group comes on (frames 350 and 450).
inline constexpr ScriptKey PENUMBRA_FADE[] = {{400, 0}, {450, 1}, {1000, 1}, {1120, 0}};
inline constexpr ScriptKey UMBRA_FADE[] = {{300, 0}, {350, 1}, {1000, 1}, {1120, 0}};
inline constexpr ScriptKey MOON_SHADOW_FADE[] = {{1540, 0}, {1600, 1}, {3100, 1}, {3180, 0}};
inline constexpr ScriptKey EARTH_ORBIT_FADE[] = {{1480, 0}, {1530, 1}, {3000, 1}, {3080, 0}};
inline constexpr ScriptKey MOON_ORBIT_FADE[] = {{1510, 0}, {1560, 1}, {3100, 1}, {3180, 0}};
// Its closing key, which changes nothing, ends the timeline on the clip's last frame.
inline constexpr ScriptKey MOON_SHADOW_SHOWN[] = {{0, 0}, {1540, 1}, {3180, 0}, {3400, 0}};
inline constexpr ScriptKey EARTH_SHADOW_NAME[] = {{0, 0}, {880, 1}, {990, 0}};
// Held on, unseen, for a second after its fade ends at frame 3080.
inline constexpr ScriptKey EARTH_ORBIT[] = {{0, 0}, {1480, 1}, {3180, 0}};
// Hidden while it is redrawn at the orbits' scale.
inline constexpr ScriptKey EARTH[] = {{0, 1}, {1220, 0}, {1300, 1}, {3300, 1}};
inline constexpr ScriptKey MOON_ORBIT[] = {{0, 0}, {1510, 1}, {3180, 0}};
inline constexpr ScriptKey SUN_RAYS[] = {{0, 0}, {350, 1}, {630, 0}};
inline constexpr ScriptKey UMBRA[] = {{0, 0}, {350, 1}, {1120, 0}};
inline constexpr ScriptKey UMBRA_LINES[] = {{0, 0}, {350, 1}, {630, 0}};
inline constexpr ScriptKey PENUMBRA[] = {{0, 0}, {450, 1}, {1120, 0}};
inline constexpr ScriptKey PENUMBRA_LINES[] = {{0, 0}, {450, 1}, {630, 0}};
inline constexpr ScriptKey WINTER_MARK[] = {{0, 0}, {1740, 1}, {3180, 0}};
inline constexpr ScriptKey SPRING_MARK[] = {{0, 0}, {2090, 1}, {2150, 0}};
inline constexpr ScriptKey SUMMER_MARK[] = {{0, 0}, {2440, 1}, {3180, 0}};
inline constexpr ScriptKey AUTUMN_MARK[] = {{0, 0}, {2740, 1}, {2800, 0}};
inline constexpr ScriptKey WINTER_SEASON[] = {{0, 0}, {1802, 1}, {2998, 0}};
inline constexpr ScriptKey SUMMER_SEASON[] = {{0, 0}, {2503, 1}, {3180, 0}};

inline constexpr StageTrack STAGE_TRACKS[] = {
    {"movie/shad_earth", OnOff, EARTH_SHADOW},
    {"movie/shad_earth", Alpha, EARTH_SHADOW_FADE},
    {"movie/shad_penumbra/penumbra", Alpha, PENUMBRA_FADE},
    {"movie/shad_umbra/umbra", Alpha, UMBRA_FADE},
    {"movie/Potate_round360/pot_360/potate_global10/pot_rounde360/pot_360 1/moon/pot_25/pot/shadow/pSphere7", Alpha,
     MOON_SHADOW_FADE},
    {"movie/Potate_round360/pot_360/potate_global10/pot_rounde360/pot_360 1/moon/pot_25/pot/shadow/pSphere8", Alpha,
     MOON_SHADOW_FADE},
    {"movie/orb_earth", Alpha, EARTH_ORBIT_FADE},
    {"movie/Potate_round360/pot_360/potate_global10/orb_moon01", Alpha, MOON_ORBIT_FADE},
    {"movie/Potate_round360/pot_360/potate_global10/orb_moon02", Alpha, MOON_ORBIT_FADE},
    {MOON_SHADOW, OnOff, MOON_SHADOW_SHOWN},
    {"movie/name_shad", OnOff, EARTH_SHADOW_NAME},
    {"movie/orb_earth", OnOff, EARTH_ORBIT},
    {"movie/Potate_round360/pot_360/earth", OnOff, EARTH},
    {"movie/Potate_round360/pot_360/potate_global10/orb_moon01", OnOff, MOON_ORBIT},
    {"movie/Potate_round360/pot_360/potate_global10/orb_moon02", OnOff, MOON_ORBIT},
    {"movie/sun_lines", OnOff, SUN_RAYS},
    {"movie/shad_umbra", OnOff, UMBRA},
    {"movie/shad_umbra/name_um", OnOff, UMBRA_LINES},
    {"movie/shad_umbra/line03", OnOff, UMBRA_LINES},
    {"movie/shad_umbra/line04", OnOff, UMBRA_LINES},
    {"movie/shad_penumbra", OnOff, PENUMBRA},
    {"movie/shad_penumbra/line01", OnOff, PENUMBRA_LINES},
    {"movie/shad_penumbra/line02", OnOff, PENUMBRA_LINES},
    {"movie/shad_penumbra/name_pen", OnOff, PENUMBRA_LINES},
    {"movie/punk_win", OnOff, WINTER_MARK},
    {"movie/punk_spr", OnOff, SPRING_MARK},
    {"movie/punk_sum", OnOff, SUMMER_MARK},
    {"movie/punk_aut", OnOff, AUTUMN_MARK},
    {"movie/blue_win", OnOff, WINTER_SEASON},
    {"movie/blue_sum", OnOff, SUMMER_SEASON},
};

inline constexpr auto PATHS = PathsOf(STAGE_TRACKS);
inline constexpr ScriptTracks TRACKS{"Movie03", PATHS, LastFrameOf(STAGE_TRACKS, BACKGROUND)};

} // namespace Orvane::Skyloom::Movies::Movie03
