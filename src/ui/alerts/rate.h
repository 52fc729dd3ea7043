/// An alert with a row of stars. All are lit at first, and they stay as they are left from one showing to the next.
#pragma once

#include "ui/alerts/alert.h"
#include "ui/controls/check_box.h"

namespace Orvane::Interface {

/// A verdict on the app, numbered as the answers that the rating rules record.
enum class UserActionType { Ignore = 2, Like, Feedback, NoFeedback, Native };

class Rate : public Alert {
public:
    std::vector<Handle<CheckBox>> stars;
    /// Ignore, Like or Feedback. While it is set, the number of stars is reported only after Feedback or Cancel.
    std::function<void(UserActionType)> OnSubmit;
    /// 0 for Cancel.
    std::function<void(int)> OnSubmitWithValue;

    /// Lights the stars up to that one.
    void ChangeStarsState(const Button& who);
    void SubmitResult();

protected:
    void OnCreate() override;

private:
    void Cancel();
};

} // namespace Orvane::Interface
