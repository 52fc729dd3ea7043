/// The quit gate: leaving the app can be vetoed by whoever has registered a check.
#pragma once

#include "engine/base/handle.h"

#include <functional>

namespace Orvane::ApplicationExtensions {

/// An owner has at most one check, which goes with it.
void AddCanQuitCheck(const Engine::Tracked& owner, std::function<bool()> check);
void RemoveCanQuitCheck(const Engine::Tracked& owner);
/// When every check agrees, forgets them all and leaves.
void Quit();

} // namespace Orvane::ApplicationExtensions

namespace Orvane::ApplicationQuit {

/// On Android, and so on the desktop, the app goes to the background and keeps running; elsewhere it ends.
void DoQuit();

} // namespace Orvane::ApplicationQuit

namespace Orvane {

/// Makes what this file keeps for a run; the run's list calls it.
void MakeApplicationExtensionsParts();

} // namespace Orvane
