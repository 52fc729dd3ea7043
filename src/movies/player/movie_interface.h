/// The movie's overlay: a close button, a play/pause switch, a progress slider, a voice-over switch and a subtitles
/// switch over the whole screen. It forwards the user's actions to the player, mirrors the player in every frame,
/// keeps the voice-over and subtitles choices in the preferences, and hides or shows its controls on a tap anywhere
/// else. Made from the template "UI/MovieInterface".
#pragma once

#include "ui/controls/button.h"
#include "ui/controls/check_box.h"
#include "ui/controls/slider.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Skyloom::Movies {

class FormMovie;

class MovieInterface final : public Interface::Control {
public:
    /// Preference keys, 1 for on; a movie's first run finds neither, and both are on.
    static constexpr std::string_view SUBTITLES_KEY = "subtitles", VOICE_OVER_KEY = "voiceOver";
    /// A full fade of the controls, in seconds; they stop taking touches halfway.
    static constexpr float FADE_SECONDS = 0.5f;

    Engine::Handle<Interface::Button> closeButton;
    /// On while the movie is paused.
    Engine::Handle<Interface::CheckBox> playbackCheckBox;
    /// Shown only for a movie with a voice-over.
    Engine::Handle<Interface::CheckBox> audioCheckBox;
    Engine::Handle<Interface::CheckBox> textCheckBox;
    Engine::Handle<Interface::Slider> slider;
    /// May be absent: the time is then not shown.
    Engine::Handle<Interface::SpriteText> timerText;
    bool showTimeInMovie = false;
    /// Whether the user has hidden the controls.
    bool hideInterface = false;
    /// The touch under way has already shown the controls, so it does not hide them.
    bool touchUsed = false;
    /// The controls that fade together, and last the glass they stand on, which takes no touches.
    std::vector<Engine::Handle<Interface::Control>> controls;
    bool subtitlesOn = true;

    /// The player that made it, which its controls drive and which it mirrors; handed over as it is made.
    void SetPlayer(FormMovie& player);
    FormMovie* Player() const;

    bool VoiceOverOn() const { return _voiceOverOn; }
    void Close();
    void OnBackButtonPressed() { Close(); }
    void UpdateProgress(float value);

    void OnBegin(Engine::Vector2 pos) override;
    void OnClick(Engine::Vector2 pos) override;
    void OnEnd() override;

private:
    void OnCreate() override;
    void Start() override;
    void LateUpdate() override;
    void OnFocus(bool focused) override;

    Engine::Handle<FormMovie> _player;
    bool _voiceOverOn = true;
    /// The slider's right border before it took the room of a voice-over switch that the movie has no use for.
    float _sliderRightBorder = -1;
};

} // namespace Orvane::Skyloom::Movies
