/*
 * Matches the text, the OK button and the microphone to the state that stateDelegate answers.
 * OnCreate prepares the localized messages, WillOpen starts a showing, and Finishing ends it
 * through the same Close that the OK button uses. The hasClosed flag limits Finishing to one close
 * per showing.
 */
#include "ui/alerts/speech_recognition_alert.h"

#include "core/localization/localization.h"

namespace Orvane::Interface {

void SpeechRecognitionAlert::OnCreate() {
    Panel::OnCreate();
    using enum SpeechAlertState;
    constexpr std::pair<SpeechAlertState, const char*> KEYS[] = {
        {Listen, "SPEECH_RECOGNITION_LISTENING"},
        {Process, "SPEECH_RECOGNITION_PROCESSING"},
        {PermissionError, "SPEECH_RECOGNITION_PERMISSION_ERROR"},
        {FinalError, "SPEECH_RECOGNITION_FINALERROR"},
        {Error, "SPEECH_RECOGNITION_ERROR"},
        {Unavailable, "SPEECH_RECOGNITION_UNAVAILABLE"},
        {Finishing, "SPEECH_RECOGNITION_PROCESSING"},
    };
    for (const auto& [state, key] : KEYS)
        _texts[state] = Localization::Localize(key);
    if (buttonOk) {
        buttonOk->OnButtonClick.Replace(*this, [this](Button&) { Close(); });
        buttonOk->SetActive(false);
        if (voiceImage)
            voiceImage->SetActive(false);
    }
    awakeComplete = true;
}

void SpeechRecognitionAlert::SetText(std::string_view text) {
    if (alertText)
        alertText->SetText(text);
}

void SpeechRecognitionAlert::SetOkTitle(std::string_view title) {
    if (!buttonOkCaption)
        return;
    buttonOkCaption->SetText(title);
    if (!buttonOk || !boxControl)
        return;
    const float width = EvenSize(WholePixel(buttonOkCaption->GetTextSizeSimple(title).x));
    // Equal borders on both sides centre the button. In a box 300 wide, a caption of 60 with
    // borders of 10 and 10 takes 80, so each side gets (300 - 80) * 0.5 = 110.
    const float side = std::floor(
        (boxControl->DesignSize.x - (width + buttonOkCaption->BorderMin.x + buttonOkCaption->BorderMax.x)) * 0.5f);
    buttonOk->BorderMin.x = buttonOk->BorderMax.x = side;
}

void SpeechRecognitionAlert::WillOpen() {
    Panel::WillOpen();
    // Cleared before Layout, since OnLayout leaves the button and the microphone alone while it is
    // set.
    hasClosed = false;
    Layout(GetParent());
}

void SpeechRecognitionAlert::Close() {
    // Reports before the panel closes; without an OK button the name is empty.
    if (OnAlert)
        OnAlert(buttonOk ? buttonOk->Object().Name() : std::string());
    Panel::Close();
}

void SpeechRecognitionAlert::OnLayout() {
    if (stateDelegate) {
        const SpeechAlertState state = stateDelegate(*this);
        if (const auto text = _texts.find(state); text != _texts.end())
            SetText(text->second);
        if (state == SpeechAlertState::Finishing) {
            if (!hasClosed) {
                // Set before Close, so that a layout during the closing does not enter here again.
                hasClosed = true;
                Close();
            }
            return;
        }
        if (!hasClosed) {
            // Relies on the order of the enum: states 2 to 5 show the button, and 6 has already
            // returned above.
            if (buttonOk)
                buttonOk->SetActive(state > SpeechAlertState::Process);
            if (voiceImage)
                voiceImage->SetActive(stateIsActive(state));
        }
    }
}

} // namespace Orvane::Interface
