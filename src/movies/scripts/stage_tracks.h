/// The tracks that a movie script builds from a plain table, one row per object, in the order the script registers
/// them, so that the table can be read beside the movie's storyboard and checked against its stage by the bake.
#pragma once

#include "movies/scripts/script_paths.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace Orvane::Skyloom::Movies {

class FormMovie;

enum class StageTrackKind {
    /// Keys of 0 (off) or 1 (on), each giving the state from its frame on; before the first key the object has the
    /// first key's state, after the last the last key's.
    OnOff,
    /// Keys of the material's alpha, joined by smooth tangents; the object is off while its alpha is 0.
    Alpha,
};

struct StageTrack {
    /// Below the player's object, from the stage root down.
    std::string_view path;
    StageTrackKind kind;
    /// Frames of the 24-a-second grid, in time order. Rows that name one key array share one envelope or curve, so
    /// that their objects switch or fade together.
    std::span<const ScriptKey> keys;
};

/// A key of a camera's background tint: a frame and the red, green and blue of the colour from 0 to 1.
struct TintKey {
    int frame = 0;
    float r = 0, g = 0, b = 0;
};

/// The latest key of any of the tracks: the timeline's length in frames.
constexpr int LastFrameOf(std::span<const StageTrack> tracks, std::span<const TintKey> tint = {}) {
    int last = 0;
    for (const StageTrack& track : tracks)
        for (const ScriptKey& key : track.keys)
            last = std::max(last, key.frame);
    for (const TintKey& key : tint)
        last = std::max(last, key.frame);
    return last;
}

/// Whether an on/off row switches its object on at `frame`.
constexpr bool SwitchedOnAt(std::span<const ScriptKey> keys, double frame) {
    bool on = !keys.empty() && keys.front().value != 0;
    for (const ScriptKey& key : keys)
        if (key.frame <= frame)
            on = key.value != 0;
    return on;
}

/// Whether an alpha row's curve is 0 at `frame`: it holds its first and last values outside its keys, and never
/// leaves the span of two neighbouring keys between them, so it is 0 only on a key of 0 or between two of them.
constexpr bool TransparentAt(std::span<const ScriptKey> keys, double frame) {
    if (keys.empty())
        return false;
    if (frame <= keys.front().frame)
        return keys.front().value == 0;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (frame < keys[i].frame)
            return keys[i - 1].value == 0 && keys[i].value == 0;
    return keys.back().value == 0;
}

/// The first object of the table whose on/off row holds it off for a while when its alpha row would show it: the alpha
/// switches an object on above 0 at every change, so through a fade the two would switch it back and forth in every
/// frame, and the fade is never seen. An object held on while its alpha is 0 stays unseen and switches nothing, since
/// the alpha switches only when its value changes. Looked at between the frames, so that a key that both rows give at
/// one frame agrees. Empty when every such pair agrees.
constexpr std::string_view DisagreeingTracks(std::span<const StageTrack> tracks) {
    for (const StageTrack& alpha : tracks) {
        if (alpha.kind != StageTrackKind::Alpha)
            continue;
        for (const StageTrack& onOff : tracks) {
            if (onOff.kind != StageTrackKind::OnOff || onOff.path != alpha.path)
                continue;
            const int last = std::max(LastFrameOf(std::span(&alpha, 1)), LastFrameOf(std::span(&onOff, 1)));
            for (int frame = 0; frame <= last; ++frame)
                if (!SwitchedOnAt(onOff.keys, frame + 0.5) && !TransparentAt(alpha.keys, frame + 0.5))
                    return alpha.path;
        }
    }
    return {};
}

/// Every path of the tracks, for the bake's check of the stage; an object with two tracks is listed twice.
template <std::size_t N>
constexpr std::array<ScriptPath, N> PathsOf(const StageTrack (&tracks)[N]) {
    std::array<ScriptPath, N> paths{};
    for (std::size_t i = 0; i < N; ++i)
        paths[i] = {tracks[i].path, PathUse::Object};
    return paths;
}

/// Registers the tracks with the player in the table's order: on/off rows through AddObjectActivityCurve, alpha rows
/// through AddAnimationCurve with AnimateMaterial and the channel Alpha. Seconds are frames / `fps`.
void AddStageTracks(FormMovie& player, std::span<const StageTrack> tracks, float fps = 24);

/// The three curves of a camera's background, with flat tangents, registered with AddCameraClearColorCurve for the
/// camera of that name anywhere in the scene.
void AddClearColorTint(FormMovie& player, std::string_view camera, std::span<const TintKey> keys, float fps = 24);

/// What the scripts of movies 2, 3, 5, 6 and 7 share: their texts and their table of tracks.
struct TableScript {
    /// Files under "MovieTexts/" that the script loads itself; empty for none.
    std::string_view titles, subtitles;
    std::span<const StageTrack> tracks;
};

/// The start step of such a script: loads its texts with the player's templates (a file that the player has loaded
/// already, from the scene's settings, is not loaded twice) and builds the tracks.
void SetUpTableScript(FormMovie& player, const TableScript& script);

} // namespace Orvane::Skyloom::Movies
