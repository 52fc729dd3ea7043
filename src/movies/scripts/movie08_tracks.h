/// What the scripts of the mission movie address in its stage, and the keys of their tracks and channels, in the
/// order the scripts build them. Frames of the 24-a-second grid.
#pragma once

#include "movies/scripts/script_paths.h"

#include <iterator>

namespace Orvane::Skyloom::Movies::Movie08 {

/// The mission's phases, from the launch to the arrival at Saturn.
inline constexpr int KF_BEGIN = 600;
inline constexpr int KF_LAUNCH_BEGIN = 800, KF_LAUNCH_END = 1800;
inline constexpr int KF_VENUS1_BEGIN = 2400, KF_VENUS1_END = 3400;
inline constexpr int KF_VENUS2_BEGIN = 4100, KF_VENUS2_END = 5100;
inline constexpr int KF_EARTH_BEGIN = 5700, KF_EARTH_END = 7200;
inline constexpr int KF_JUPITER_BEGIN = 7700, KF_JUPITER_END = 9200;
inline constexpr int KF_SATURN_BEGIN = 10100, KF_SATURN_END = 11000;
inline constexpr int KF_END = 11500;

/// Objects the main script holds from its creation.
inline constexpr std::string_view TIME_LINE = "movie/__time_line";       // local x = minus the mission day
inline constexpr std::string_view CAMERA1 = "movie/camera1/MainCamera1"; // the overview, and the inset in a phase
inline constexpr std::string_view CAMERA2 = "movie/camera2/MainCamera2"; // the close-ups
inline constexpr std::string_view SHUTTER = "movie/shutter";
inline constexpr std::string_view PLAN2 = "movie/all_ways/_plan2"; // its children go off on a 480-pixel screen

enum class TrackKind { OnOff, Alpha };

struct ObjectTrack {
    std::string_view path;
    TrackKind kind;
    /// On/off keys hold 0 or 1; an envelope evaluates its keys in the order listed.
    std::span<const ScriptKey> keys;
};

/// The main script's object tracks, when it starts.
inline constexpr ScriptKey CASSINI_KEYS[] = {{0, 0}, {600, 1}, {11500, 1}};
inline constexpr ScriptKey JUPITER_SPHERE_KEYS[] = {{0, 1}, {5100, 1}, {4100, 0}, {5700, 0}, {7200, 1}, {11500, 1}};
inline constexpr ScriptKey MOON_KEYS[] = {{0, 0}, {5700, 1}, {7200, 0}, {11500, 0}};
inline constexpr ObjectTrack MAIN_TRACKS[] = {
    {"movie/Cas_model1", TrackKind::OnOff, CASSINI_KEYS},
    {"movie/planets_sphere/pl_Jup", TrackKind::OnOff, JUPITER_SPHERE_KEYS},
    {"movie/___Earth/___Moon", TrackKind::OnOff, MOON_KEYS},
};

/// The auxiliary script's tracks.
inline constexpr ScriptKey VENUS_KEYS[] = {{2390, 0}, {2391, 1}, {5108, 1}, {5109, 0}};
inline constexpr ScriptKey EARTH_KEYS[] = {{779, 0},  {780, 1},  {1810, 1}, {1811, 0},
                                           {5680, 0}, {5681, 1}, {7219, 1}, {7220, 0}};
inline constexpr ScriptKey JUPITER_KEYS[] = {{7685, 0}, {7686, 1}, {9213, 1}, {9214, 0}};
inline constexpr ScriptKey SATURN_KEYS[] = {{10077, 0}, {10078, 1}, {11500, 1}};
inline constexpr ScriptKey WAY3_KEYS[] = {{5299, 0}, {5300, 1}};
inline constexpr ScriptKey WAY2_ALPHA[] = {{3480, 0}, {3500, 1}, {4110, 1}, {4130, 0}};
inline constexpr ScriptKey WAY1_ALPHA[] = {{580, 0}, {600, 1}, {2410, 1}, {2430, 0}};
inline constexpr ScriptKey VENUS_TRANS1_ALPHA[] = {{580, 0}, {600, 0.15f}, {2282, 0.15f}, {2302, 0}};
inline constexpr ScriptKey VENUS_TRANS2_ALPHA[] = {{3480, 0}, {3500, 0.15f}, {3993, 0.15f}, {4013, 0}};
inline constexpr ScriptKey VENUS_TRANS3_ALPHA[] = {{3586, 0}, {3606, 0.15f}, {4110, 0.15f}, {4130, 0}};
inline constexpr ScriptKey VENUS_TRANS4_ALPHA[] = {{5393, 0}, {5413, 0.15f}};
inline constexpr ScriptKey EARTH_TRANS_ALPHA[] = {{1886, 0}, {1906, 0.15f}, {2406, 0.15f}, {2426, 0}};
inline constexpr ScriptKey EARTH_TRANS2_ALPHA[] = {{5280, 0}, {5300, 0.15f}, {5590, 0.15f}, {5610, 0}};
inline constexpr ScriptKey JUPITER_TRANS_ALPHA[] = {{5280, 0}, {5300, 0.15f}, {7579, 0.15f}, {7599, 0}};
inline constexpr ScriptKey SATURN_TRANS_ALPHA[] = {{5279, 0}, {5299, 0.15f}, {9979, 0.15f}, {9999, 0}};
inline constexpr ObjectTrack AUX_TRACKS[] = {
    {"movie/___Venus", TrackKind::OnOff, VENUS_KEYS},
    {"movie/___Earth", TrackKind::OnOff, EARTH_KEYS},
    {"movie/___Jupiter", TrackKind::OnOff, JUPITER_KEYS},
    {"movie/___Saturn", TrackKind::OnOff, SATURN_KEYS},
    {"movie/all_ways/way_3", TrackKind::OnOff, WAY3_KEYS},
    {"movie/all_ways/way_2", TrackKind::Alpha, WAY2_ALPHA},
    {"movie/all_ways/way_1", TrackKind::Alpha, WAY1_ALPHA},
    {"movie/planets_sphere/plan_Venus_trans1/Surface", TrackKind::Alpha, VENUS_TRANS1_ALPHA},
    {"movie/planets_sphere/plan_Venus_trans2/pl_Ven_pot 1/plan_Venus 1/Surface", TrackKind::Alpha, VENUS_TRANS2_ALPHA},
    {"movie/planets_sphere/plan_Venus_trans3/Surface", TrackKind::Alpha, VENUS_TRANS3_ALPHA},
    {"movie/planets_sphere/plan_Venus_trans4/Surface", TrackKind::Alpha, VENUS_TRANS4_ALPHA},
    {"movie/planets_sphere/plan_Earth_trans/Surface", TrackKind::Alpha, EARTH_TRANS_ALPHA},
    {"movie/planets_sphere/plan_Earth_trans2/Surface", TrackKind::Alpha, EARTH_TRANS2_ALPHA},
    {"movie/planets_sphere/plan_Jupiter_trans/Surface", TrackKind::Alpha, JUPITER_TRANS_ALPHA},
    {"movie/planets_sphere/plan_Saturn_trans/Surface", TrackKind::Alpha, SATURN_TRANS_ALPHA},
};

/// Channels handed to the main script, with flat keys: 4 the star camera's fly-in, 5 the coda, 1 the phase marker.
inline constexpr ScriptKey FLY_BY_STAR_CAMERA[] = {{0, 1}, {150, 0}, {11500, 0}};
inline constexpr ScriptKey CODA[] = {{0, 0}, {10129, 0}, {10130, 1}, {11500, 1}};
inline constexpr ScriptKey STATIC_SOLAR_NUM[] = {{800, 0},  {2400, 1},  {4100, 2}, {5700, 3},
                                                 {7700, 4}, {10100, 5}, {11500, 5}};

inline constexpr ScriptPath PATHS[] = {
    {TIME_LINE, PathUse::Object}, {CAMERA1, PathUse::Camera}, {CAMERA2, PathUse::Camera}, {SHUTTER, PathUse::Object},
    {PLAN2, PathUse::Object},     {MAIN_TRACKS[0].path},      {MAIN_TRACKS[1].path},      {MAIN_TRACKS[2].path},
    {AUX_TRACKS[0].path},         {AUX_TRACKS[1].path},       {AUX_TRACKS[2].path},       {AUX_TRACKS[3].path},
    {AUX_TRACKS[4].path},         {AUX_TRACKS[5].path},       {AUX_TRACKS[6].path},       {AUX_TRACKS[7].path},
    {AUX_TRACKS[8].path},         {AUX_TRACKS[9].path},       {AUX_TRACKS[10].path},      {AUX_TRACKS[11].path},
    {AUX_TRACKS[12].path},        {AUX_TRACKS[13].path},      {AUX_TRACKS[14].path},
};

/// The channels' last keys set the timeline's length.
inline constexpr ScriptTracks TRACKS{"Movie08", PATHS, FLY_BY_STAR_CAMERA[std::size(FLY_BY_STAR_CAMERA) - 1].frame};

} // namespace Orvane::Skyloom::Movies::Movie08
