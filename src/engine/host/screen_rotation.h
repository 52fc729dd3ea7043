/// How the picture turns with the device. A host whose screen cannot turn uses this class as it is: it only keeps
/// what the app asked for.
#pragma once

#include <optional>

namespace Engine {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct RotationPolicy {
    /// None lets the picture follow the device.
    std::optional<ScreenOrientation> locked;
    /// Whether it follows into the two portrait orientations too.
    bool allowPortrait = true;

    bool operator==(const RotationPolicy&) const = default;
};

class ScreenRotation {
public:
    virtual ~ScreenRotation() = default;

    /// Of the picture.
    virtual ScreenOrientation Current() const;
    /// How the device is held; none when it cannot tell.
    virtual std::optional<ScreenOrientation> DeviceOrientation() const { return std::nullopt; }
    /// The user's system-wide choice.
    virtual bool IsAutorotateOn() const { return true; }

    const RotationPolicy& Policy() const { return _policy; }
    virtual void SetPolicy(RotationPolicy policy) { _policy = policy; }

private:
    RotationPolicy _policy;
};

} // namespace Engine
