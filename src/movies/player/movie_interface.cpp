/*
 * Turns input on the overlay into calls on the player, then copies the player's state back onto
 * the controls in LateUpdate. The switches and the slider therefore show what the player reports,
 * including changes that did not come from the overlay. The handlers are connected in OnCreate and
 * Start and look the player up when they run, so without one they leave the movie alone. A tap
 * elsewhere only flips hideInterface, and LateUpdate carries out the fade.
 */
#include "movies/player/movie_interface.h"

#include "core/device/orientation_lock.h"
#include "core/sound/audio.h"
#include "core/state/player_prefs_ex.h"
#include "engine/base/log.h"
#include "engine/scene/time.h"
#include "mathlib/numeric/math_ex.h"
#include "movies/player/form_movie.h"
#include "ui/hardware_input_manager.h"

using namespace Engine;
using namespace Orvane::Interface;

namespace Orvane::Skyloom::Movies {

void MovieInterface::SetPlayer(FormMovie& player) {
    _player = &player;
}

FormMovie* MovieInterface::Player() const {
    return _player.Get();
}

void MovieInterface::OnCreate() {
    Audio::Launch();
    Audio::Hooks().CustomVolume = [] { return 1.0f; };
    if (SpriteText* label = timerText.Get())
        label->SetText(showTimeInMovie ? MovieTimeText(0) : "");
    subtitlesOn = PlayerPrefsEx::GetBool(SUBTITLES_KEY, true);
    _voiceOverOn = PlayerPrefsEx::GetBool(VOICE_OVER_KEY, true);

    if (CheckBox* box = playbackCheckBox.Get())
        box->OnButtonClick.Connect(*this, [this](Button& button) {
            Audio::PlayClick();
            if (FormMovie* player = Player())
                static_cast<CheckBox&>(button).GetOn() ? player->Pause() : player->Play();
        });
    if (CheckBox* box = audioCheckBox.Get())
        box->OnButtonClick.Connect(*this, [this](Button& button) {
            Audio::PlayClick();
            FormMovie* player = Player();
            if (!player)
                return;
            // On here means the voice is wanted. The music is lowered only if the movie is also
            // playing, since a paused movie has no speech to make room for.
            const bool on = static_cast<CheckBox&>(button).GetOn();
            Audio::SetDucking(on && player->IsPlaying() ? FormMovie::QUIET_VOLUME : FormMovie::NORMAL_VOLUME);
            player->SetVoiceOverActive(on);
            // Stores what the player reports after the call, not the requested state, so the
            // preference matches what the switch will show.
            PlayerPrefsEx::SetBool(VOICE_OVER_KEY, player->VoiceOverActive());
        });
    if (CheckBox* box = textCheckBox.Get())
        box->OnButtonClick.Connect(*this, [this](Button& button) {
            Audio::PlayClick();
            if (FormMovie* player = Player()) {
                player->SetSubtitlesActive(static_cast<CheckBox&>(button).GetOn());
                PlayerPrefsEx::SetBool(SUBTITLES_KEY, player->SubtitlesActive());
            }
        });
}

void MovieInterface::Start() {
    if (Slider* bar = slider.Get()) {
        bar->OnChanged.Connect(*this, [this](Slider&, double progress, bool) {
            if (FormMovie* player = Player())
                player->SetProgress(float(progress));
        });
        // SetPlayer has to come before Start for the bar to begin at the movie's position;
        // otherwise the first LateUpdate with a player corrects it.
        if (const FormMovie* player = Player())
            bar->Progress = player->Progress();
    }
    if (Button* close = closeButton.Get())
        close->OnButtonClick.Connect(*this, [this](Button&) {
            Log::Info("Close button - OnButtonClick");
            Audio::PlayClick();
            Close();
        });
    HardwareInputManager::BackPressed().Connect(*this, [this] { OnBackButtonPressed(); });
}

void MovieInterface::Close() {
    if (FormMovie* player = Player())
        player->CloseForm();
}

void MovieInterface::UpdateProgress(float value) {
    if (Slider* bar = slider.Get())
        bar->Progress = value;
}

void MovieInterface::LateUpdate() {
    Layout(nullptr);
    const FormMovie* player = Player();
    if (!player)
        return;
    UpdateProgress(player->Progress());

    // The share of a full fade that this frame covers: a frame of 0.02 s gives 0.02 / 0.5 = 0.04,
    // so 25 such frames make a whole fade.
    const float step = Time::DeltaTime() / FADE_SECONDS;
    for (const auto& handle : controls)
        if (Control* control = handle.Get()) {
            MathLib::MathEx::go_to(control->alpha, hideInterface ? 0.0f : 1.0f, step);
            // The last entry is the glass, which must stay out of this test or it would begin to
            // take touches once it is more than half visible.
            if (control != controls.back().Get() && control->MouseControl() != (control->alpha > 0.5f))
                control->SetMouseControl(control->alpha > 0.5f);
            const bool shown = control->alpha > 0;
            // The voice-over switch is left out because its visibility also depends on the movie
            // having a voice; that is settled below, after its alpha has been stepped here.
            if (control != audioCheckBox.Get() && control->Object().ActiveSelf() != shown)
                control->Object().SetActive(shown);
        }

    if (CheckBox* box = playbackCheckBox.Get())
        box->SetOn(!player->IsPlaying());
    if (CheckBox* box = textCheckBox.Get())
        box->SetOn(player->SubtitlesActive());
    if (CheckBox* box = audioCheckBox.Get()) {
        const bool shown = player->VoiceOverAvailible() && box->alpha > 0;
        if (box->Object().ActiveSelf() != shown)
            box->Object().SetActive(shown);
        // Without a voice-over the slider takes the switch's room, so that no gap is left in the bar.
        if (Slider* bar = slider.Get(); bar && !player->VoiceOverAvailible() && _sliderRightBorder < 0) {
            // Saving the border replaces the -1 that marks an untouched slider, so the switch's
            // width is taken off once and not again in each frame.
            _sliderRightBorder = bar->BorderMax.x;
            bar->BorderMax.x -= box->GetSize(true).x;
        }
        box->SetOn(player->VoiceOverActive());
    }
    if (SpriteText* label = timerText.Get())
        label->SetText(MovieTimeText(player->Time()));
}

void MovieInterface::OnFocus(bool focused) {
    if (focused)
        FullscreenPlugin().SetFullscreen(true);
}

void MovieInterface::OnBegin(Vector2 /*pos*/) {
    if (hideInterface) {
        // The touch that brings the controls back also sets touchUsed, so that its own OnClick
        // does not hide them again. This relies on OnClick arriving before OnEnd, which clears the
        // flag for the next touch.
        hideInterface = false;
        touchUsed = true;
    }
}

void MovieInterface::OnClick(Vector2 /*pos*/) {
    Log::Info("MovieInterface OnClick");
    if (!hideInterface && !touchUsed)
        hideInterface = true;
}

void MovieInterface::OnEnd() {
    touchUsed = false;
}

} // namespace Orvane::Skyloom::Movies
