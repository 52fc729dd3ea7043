/*
 * Opens the speech recognition alert on a simulated stage and checks how it follows the state it
 * is told. The fixture's delegate hands the alert the current value of a member, so a test changes
 * that member and steps a frame to see the alert react. Answers are collected in a list, which
 * also shows how often the alert replied.
 */
#include "engine/scene/scene.h"
#include "support/ui/ui_driver.h"
#include "ui/alerts/speech_recognition_alert.h"

#include <gmock/gmock.h>

namespace Orvane::Interface {
namespace {

using State = SpeechRecognitionAlert::SpeechAlertState;

class SpeechAlert : public testing::Test {
protected:
    SpeechRecognitionAlert& Open() {
        auto* alert = Engine::Scene::Instantiate<SpeechRecognitionAlert>(SpeechRecognitionAlert::TEMPLATE,
                                                                         &stage.Root().Object());
        alert->stateDelegate = [this](SpeechRecognitionAlert&) { return state; };
        alert->OnAlert = [this](const std::string& button) { replies.push_back(button); };
        alert->SetOkTitle("OK");
        alert->Open();
        // Lets the opening finish, so that the tests start from an alert at rest.
        stage.Wait(0.5);
        return *alert;
    }

    Testing::UiStage stage;
    State state = State::Listen;
    std::vector<std::string> replies;
};

} // namespace

TEST_F(SpeechAlert, ShowsTheMicrophoneWhileListeningAndTheButtonOnceItFails) {
    SpeechRecognitionAlert& alert = Open();
    EXPECT_TRUE(alert.AwakeComplete());
    EXPECT_EQ(alert.Text(), "Listening…");
    EXPECT_TRUE(alert.voiceImage->IsActive());
    EXPECT_FALSE(alert.buttonOk->IsActive());
    stage.Screenshot("speech_recognition_listening");

    state = State::Error;
    stage.Step();
    EXPECT_EQ(alert.Text(), "Something went wrong while listening. Please try again.");
    EXPECT_FALSE(alert.voiceImage->IsActive());
    EXPECT_TRUE(alert.buttonOk->IsActive());
    stage.Screenshot("speech_recognition_error");
    stage.TapText("OK");
    stage.Wait(0.5);
    EXPECT_THAT(replies, testing::ElementsAre("ButtonOk"));
    EXPECT_TRUE(alert.IsClosed());
}

TEST_F(SpeechAlert, FinishingClosesItOnce) {
    SpeechRecognitionAlert& alert = Open();
    state = State::Finishing;
    stage.Step();
    // HasClosed is true one frame after the state changes; IsClosed is checked after the wait that
    // lets the closing finish.
    EXPECT_TRUE(alert.HasClosed());
    stage.Wait(0.5);
    EXPECT_TRUE(alert.IsClosed());
    // The state is still Finishing during these frames, so an alert that acted on it anew would
    // add a second ButtonOk.
    stage.Step(3);
    EXPECT_THAT(replies, testing::ElementsAre("ButtonOk"));
}
} // namespace Orvane::Interface
