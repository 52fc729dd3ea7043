/*
 * Turns the stars of a rating alert into a verdict, a count or both: a tap on a star relights the
 * row, and the two buttons close the alert and then report through the callbacks.
 */
#include "ui/alerts/rate.h"

#include <algorithm>

namespace Orvane::Interface {

void Rate::OnCreate() {
    Alert::OnCreate();
    for (const auto& [button, answer] : {std::pair{buttonOk, &Rate::SubmitResult}, {buttonCancel, &Rate::Cancel}}) {
        if (button)
            button->OnButtonClick.Replace(*this, [this, answer = answer](Button&) {
                // Closing comes first, so an alert that the answer shows again is not shut right
                // after.
                Close();
                (this->*answer)();
            });
    }
    for (const Handle<CheckBox>& star : stars) {
        star->SetOn(true);
        star->OnButtonClick.Replace(*this, [this](Button& who) { ChangeStarsState(who); });
    }
}

void Rate::ChangeStarsState(const Button& who) {
    bool lit = true;
    for (const Handle<CheckBox>& star : stars) {
        star->SetOn(lit);
        // Turns false after the tapped star, so a tap on the third of five leaves three lit.
        lit = lit && star != &who;
    }
}

// Both work on copies of the callbacks, since one may show the alert again.
void Rate::SubmitResult() {
    const auto onSubmit = OnSubmit;
    const auto onValue = OnSubmitWithValue;
    const int lit = int(std::ranges::count_if(stars, [](const CheckBox* star) { return star->GetOn(); }));
    if (onSubmit) {
        // With five stars, 4 or 5 lit mean Like and 1 to 3 mean Feedback; with two, both must be
        // lit for Like.
        const int enough = int(stars.size() > 2 ? stars.size() - 1 : stars.size());
        if (lit == 0 || lit >= enough)
            return onSubmit(lit == 0 ? UserActionType::Ignore : UserActionType::Like);
        onSubmit(UserActionType::Feedback);
    }
    if (onValue)
        onValue(lit);
}

void Rate::Cancel() {
    const auto onValue = OnSubmitWithValue;
    if (const auto onSubmit = OnSubmit)
        onSubmit(UserActionType::Ignore);
    if (onValue)
        onValue(0);
}

} // namespace Orvane::Interface
