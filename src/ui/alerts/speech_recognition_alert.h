/// Shows how a speech recognition run stands: a microphone while it listens and works, a message and an OK button
/// when it fails. Its owner tells the state, which the alert asks for at each layout.
#pragma once

#include "ui/controls/button.h"
#include "ui/panels/panel.h"
#include "ui/text/sprite_text.h"

#include <map>

namespace Orvane::Interface {

class SpeechRecognitionAlert : public Panel {
public:
    static constexpr const char* TEMPLATE = "Prefabs/Interface/Alerts/SpeechRecognition";

    enum class SpeechAlertState : std::int32_t {
        Listen = 0,
        Process = 1,
        PermissionError = 2,
        FinalError = 3,
        Error = 4,
        Unavailable = 5,
        /// Closes the alert, once.
        Finishing = 6,
    };
    using RecognitionStateDelegate = std::function<SpeechAlertState(SpeechRecognitionAlert& who)>;

    /// The template sets these.
    Handle<SpriteText> alertText, buttonOkCaption;
    Handle<Button> buttonOk;
    Handle<Control> boxControl, voiceImage;

    RecognitionStateDelegate stateDelegate;
    /// When the alert closes, with the name of the OK button's object.
    std::function<void(const std::string&)> OnAlert;

    static bool stateIsActive(SpeechAlertState state) {
        return state == SpeechAlertState::Listen || state == SpeechAlertState::Process;
    }

    std::string Text() const { return alertText ? alertText->Text() : std::string(); }
    void SetText(std::string_view text);
    std::string OkTitle() const { return buttonOkCaption ? buttonOkCaption->Text() : std::string(); }
    /// Also centres the button in its box around the caption.
    void SetOkTitle(std::string_view title);

    void Close() override;
    bool NeedRedraw(float /*progress*/) const override { return true; }
    void UpdateAppearanceProgress(float state) override { _appearanceProgress = state; }
    float AppearanceProgress() const { return _appearanceProgress; }
    bool AwakeComplete() const { return awakeComplete; }
    bool HasClosed() const { return hasClosed; }

protected:
    void OnCreate() override;
    void OnLayout() override;
    void WillOpen() override;

private:
    std::map<SpeechAlertState, std::string> _texts;
    float _appearanceProgress = 0;
    // NOLINTBEGIN(readability-identifier-naming): the alert's own names for its state
    bool awakeComplete = false;
    bool hasClosed = true;
    // NOLINTEND(readability-identifier-naming)
};

} // namespace Orvane::Interface
