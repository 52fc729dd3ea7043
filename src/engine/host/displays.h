/// The host's screens, which share one OpenGL ES 3.0 context. Display 0 is the app's own window.
#pragma once

#include "engine/base/geometry.h"

#include <memory>

namespace Engine {

/// A context of the same driver as the displays' that shares nothing with it, for a worker thread's own drawing.
class SideContext {
public:
    virtual ~SideContext() = default;
    /// On the thread that draws with it, before its first call; false when it cannot be used.
    virtual bool MakeCurrent() = 0;
    /// On that thread, after its last call.
    virtual void Release() = 0;
};

struct DisplayInfo {
    /// In pixels, at least 1.
    int width = 1, height = 1;
    float dpi = 160;
    /// The part that no notch or corner hides, in pixels from the bottom left.
    Rect safeArea;
};

class Displays {
public:
    virtual ~Displays() = default;

    /// Changes between frames only.
    virtual int Count() const = 0;
    virtual DisplayInfo Info(int display) const = 0;

    /// Display 0 is always active. Another shows the app from its activation until it is released or unplugged.
    virtual void SetActive(int display, bool active) = 0;
    virtual bool IsActive(int display) const = 0;

    /// Makes framebuffer 0 that display's window. False when there is none to copy a picture to, as in tests.
    virtual bool MakeCurrent(int display) = 0;
    virtual void Present(int display) = 0;

    /// False while nobody can see the picture.
    virtual bool IsVisible() const = 0;
    /// Sends the app to the background; it keeps running.
    virtual void Minimize() = 0;
    /// While true the screen stays on however long nobody touches anything; false leaves dimming, locking and the
    /// screen saver to the system's own setting, as at start.
    virtual void KeepAwake(bool awake) = 0;
    /// Null when the host cannot make one.
    virtual std::unique_ptr<SideContext> CreateSideContext() { return nullptr; }
};

} // namespace Engine
