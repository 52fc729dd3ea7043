/// The layers, materials and object templates that all screens share. docs/interface.md lists them.
#pragma once

#include "ui/builder.h"

namespace Orvane::Interface {

class Alert;

/// Once for each run of the application, before anything is built: registers the toolkit's templates and materials
/// (a later registration of a name replaces these), and hands the input root to the runtime, which pumps it in every
/// frame of every scene.
void StartToolkit();

namespace Templates {

inline constexpr const char* LIST_ITEM = "Prefabs/Interface/ListItem";
inline constexpr const char* HEADER = "Prefabs/Interface/Header";
inline constexpr const char* SWITCHER = "Prefabs/Interface/Switcher";
inline constexpr const char* TITLE_BAR = "Prefabs/Interface/TitleBar";
inline constexpr const char* DYNAMIC_LABEL = "Prefabs/Interface/DynamicLabel";
inline constexpr const char* PANEL_SHADOW = "Prefabs/Interface/PanelShadow";
inline constexpr const char* WAIT_WHEEL = "Prefabs/Interface/WaitWheel";

/// Gives an alert the standard look, with `extraHeight` points of room between its message and its buttons.
void DressAlert(Alert& alert, bool hasCancel, float extraHeight = 0);

} // namespace Templates
} // namespace Orvane::Interface
