/*
 * Turns a movie script's constant tables into curves on the player, with key times in seconds made
 * from frames divided by `fps`. A table script's start step loads its texts first, then walks its
 * rows in order, handing each object an on/off envelope or an alpha curve.
 */
#include "movies/scripts/stage_tracks.h"

#include "engine/scene/scene.h"
#include "movies/player/form_movie.h"

using namespace Engine;

namespace Orvane::Skyloom::Movies {

void AddStageTracks(FormMovie& player, std::span<const StageTrack> tracks, float fps) {
    // Rows that name the same keys share the envelope or curve built for the first of them.
    const StageTrack* builtFrom = nullptr;
    Motra::EnvelopeBoolean envelope;
    AnimationCurve curve;
    for (const StageTrack& track : tracks) {
        // The comparison is with the row just before, by kind and by the address of its keys, so
        // rows meant to share must stand next to each other.
        const bool shared = builtFrom && builtFrom->kind == track.kind && builtFrom->keys.data() == track.keys.data();
        builtFrom = &track;
        switch (track.kind) {
        case StageTrackKind::OnOff:
            if (!shared) {
                envelope.Keys.clear();
                // At 24 frames a second a key at frame 36 falls at 1.5 seconds.
                for (const ScriptKey& key : track.keys)
                    envelope.Keys.push_back({float(key.frame) / fps, key.value != 0});
            }
            player.AddObjectActivityCurve(track.path, envelope);
            break;
        case StageTrackKind::Alpha:
            if (!shared) {
                curve.keys.clear();
                for (const ScriptKey& key : track.keys)
                    curve.AddKey(float(key.frame) / fps, key.value);
            }
            player.AddAnimationCurve<AnimateMaterial>(track.path, AnimateChannel::Alpha, curve);
            break;
        }
    }
}

void AddClearColorTint(FormMovie& player, std::string_view camera, std::span<const TintKey> keys, float fps) {
    AnimationCurve r, g, b;
    for (const TintKey& key : keys) {
        const float time = float(key.frame) / fps;
        // Pushed straight into the list, the keys keep flat tangents, where AddKey gives the alpha
        // curves smooth ones.
        r.keys.push_back({time, key.r});
        g.keys.push_back({time, key.g});
        b.keys.push_back({time, key.b});
    }
    player.AddCameraClearColorCurve(camera, std::move(r), std::move(g), std::move(b));
}

void SetUpTableScript(FormMovie& player, const TableScript& script) {
    // Without a template the texts are skipped and the tracks are still built.
    if (!script.titles.empty() && player.TitlesPath != script.titles && Scene::HasTemplate(player.TitleTemplate))
        player.LoadTexts(player.TitleTemplate, script.titles);
    if (!script.subtitles.empty() && player.SubtitlesPath != script.subtitles &&
        Scene::HasTemplate(player.SubtitleTemplate))
        player.LoadTexts(player.SubtitleTemplate, script.subtitles);
    AddStageTracks(player, script.tracks);
}

} // namespace Orvane::Skyloom::Movies
