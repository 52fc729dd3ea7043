/// The look of the time machine: the picker in the top right corner, and the spinner's strip below it.
#pragma once

namespace Orvane::Skyloom {

inline constexpr const char* TIME_PICKER_TEMPLATE = "Prefabs/Interface/TimePicker";
inline constexpr const char* TIME_SPINNER_TEMPLATE = "Prefabs/Interface/TimeSpinner";

void RegisterTimeMachineTemplates();

} // namespace Orvane::Skyloom
