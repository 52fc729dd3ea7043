/*
 * Keeps a clip's position across starts and rests, and drives the device voice that sounds it.
 * StartVoice opens a voice at `_position` and notes the host's time; Elapsed counts on from there,
 * and Pause folds the result back into `_position`. A change of clip, loop mode or place pauses
 * first, so that the position is settled under the old state before the new one applies.
 */
#include "engine/audio/audio_source.h"

#include "engine/host/host.h"

#include <algorithm>

namespace Engine {
namespace {

/// The device plays a little behind the clock; a one-shot is kept this much longer so that its tail is not cut.
constexpr double OUTPUT_LATENCY_SECONDS = 0.25;

double HostSeconds() {
    return Host::Current().clock->Seconds();
}

} // namespace

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Pause();
    _position = 0;
    _clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    const bool wasPlaying = IsPlaying();
    // Position depends on the loop mode, so it is settled before the change: a looping 10-second
    // clip that has run 23 seconds by the clock rests at 3.
    Pause();
    _loop = loop;
    if (wasPlaying)
        StartVoice();
}

void AudioSource::SetVolume(float volume) {
    _volume = Mathf::Clamp01(volume);
    if (_voice)
        _voice->SetVolume(_volume);
    for (const OneShot& shot : _oneShots)
        shot.voice->SetVolume(Mathf::Clamp01(_volume * shot.volumeScale));
}

void AudioSource::Play() {
    if (!_clip)
        return;
    if (_startedAt || _position >= _clip->Length())
        _position = 0;
    StartVoice();
}

void AudioSource::Pause() {
    // Read first, since Elapsed needs the start time and the voice that the next lines drop.
    _position = Position();
    _startedAt.reset();
    _voice.reset();
    _resumeWithApplication = false;
}

void AudioSource::Stop() {
    Pause();
    _position = 0;
    _oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    return _startedAt && (_loop || Elapsed() < _clip->Length());
}

double AudioSource::Position() const {
    if (!_clip)
        return 0;
    return _loop ? std::fmod(Elapsed(), _clip->Length()) : std::min(Elapsed(), _clip->Length());
}

void AudioSource::Seek(double seconds) {
    const bool wasPlaying = IsPlaying();
    Pause();
    _position = _clip && seconds > 0 ? std::min(seconds, _clip->Length()) : 0;
    if (wasPlaying)
        StartVoice();
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    const double now = HostSeconds();
    std::erase_if(_oneShots, [now](const OneShot& shot) { return shot.endsAt < now; });
    // The clip's own scale is stored unclamped beside the voice, so that SetVolume can work out
    // the product afresh.
    if (auto voice = clip.Play({.volume = Mathf::Clamp01(_volume * volumeScale)}))
        _oneShots.push_back({std::move(voice), volumeScale, now + clip.Length() + OUTPUT_LATENCY_SECONDS});
}

void AudioSource::OnPause(bool paused) {
    if (paused && IsPlaying()) {
        Pause();
        // Set after Pause, which clears it. A Pause, Stop or SetClip while the application rests
        // therefore cancels the resume.
        _resumeWithApplication = true;
    } else if (!paused && std::exchange(_resumeWithApplication, false)) {
        StartVoice();
    }
}

// Needs a clip: Play checks for one, and the other callers come here only for a clip that was
// playing. The start time is set even when the clip gives no voice, so the position still
// advances.
void AudioSource::StartVoice() {
    _voice.reset();
    _voice = _clip->Play({.volume = _volume, .loop = _loop, .fromSeconds = _position});
    _startedAt = HostSeconds();
}

double AudioSource::Elapsed() const {
    if (!_startedAt)
        return _position;
    // What the device has played, where it tells; a device that falls behind holds the clip back with it.
    if (const auto heard = _voice ? _voice->Position() : std::nullopt)
        return std::max(*heard, 0.0);
    return _position + HostSeconds() - *_startedAt;
}

} // namespace Engine
