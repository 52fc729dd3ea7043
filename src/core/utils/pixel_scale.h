/// Device pixels per layout point. Kind 0 is the small scale, kind 1 the big one that most of the interface uses.
#pragma once

#include <array>

namespace Orvane::Utils {

/// One of 1, 1.5, 2, 3 and 4, fixed at its first use.
float PixelScale(int kind);
/// The supported scale nearest, by ratio, to the raw scale of a kind.
float RoundPixelScale(int kind);
float NearestSupportedScale(float rawScale);
/// Fixed at its first use.
float NotRoundedPixelScale(int kind);
/// The raw scales of both kinds for the screen as it is now.
std::array<float, 2> RawPixelScales();
float DeviceDPI();

/// The scale of a well-known phone or tablet of this resolution; 0 for any other.
float EditorPixelScale();
/// The same, or else the raw scale.
float EditorPixelScaleSmall();
float EditorPixelScaleBig();

void PrintPixelScale();

/// Makes what this file keeps for a run; the run's list calls it.
void MakePixelScaleParts();

} // namespace Orvane::Utils
