/// What the script of the movie of the Moon's phases addresses in its stage, and its camera channel.
#pragma once

#include "movies/scripts/script_paths.h"

namespace Orvane::Skyloom::Movies::Movie04 {

/// The marker that the phase tags are pinned to, and the camera that projects it.
inline constexpr std::string_view TEXT_MARKER =
    "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:MoonPhase/"
    "dynamic_phases:MoonPhaseBg/textMarker";
inline constexpr std::string_view MARKER_CAMERA =
    "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:CameraX/"
    "MasterCameraDynamic";

/// The view from the Earth, which follows the Moon round its orbit.
inline constexpr std::string_view EARTH_CAMERA =
    "Movie/dynamic_phases:group/dynamic_phases:SunCenter/dynamic_phases:CameraPivot/dynamic_phases:EarthView/"
    "EarthCamera";

/// The stage cameras in the order that the camera channel's values pick them: the view from above the Earth's north
/// pole until frame 648 (the camera that also pins the phase tags, while they show), the view from the Earth until
/// frame 3360, and the closing view from the side to the end.
inline constexpr std::string_view CAMERAS[] = {
    MARKER_CAMERA,
    EARTH_CAMERA,
    "Movie/cameras/ClosingCamera",
};

/// Channel 0, with flat tangents: the index of the stage camera in use.
inline constexpr ScriptKey CAMERA_CHANNEL[] = {
    {0, 0}, {647, 0}, {648, 1}, {3359, 1}, {3360, 2}, {3960, 2},
};

inline constexpr ScriptPath PATHS[] = {
    {TEXT_MARKER, PathUse::Object},
    {MARKER_CAMERA, PathUse::Camera},
    {CAMERAS[1], PathUse::Camera},
    {CAMERAS[2], PathUse::Camera},
};

inline constexpr ScriptTracks TRACKS{"Movie04", PATHS, CAMERA_CHANNEL[std::size(CAMERA_CHANNEL) - 1].frame};

} // namespace Orvane::Skyloom::Movies::Movie04
