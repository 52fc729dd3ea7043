/// Events from, and requests to, the interface of an application that embeds this one.
#pragma once

#include "engine/base/event.h"

#include <string_view>

namespace Orvane::Platform {

class UIEventsDispatcher {
public:
    virtual ~UIEventsDispatcher() = default;

    static Engine::Event<>& applicationDidBecomeActive();
    /// For the embedding application to call.
    static void OnApplicationDidBecomeActiveEvent() { applicationDidBecomeActive().Raise(); }
    static std::unique_ptr<UIEventsDispatcher> TmpDispatcher();

    virtual void GetCassiniPicture(std::string_view picPath, int id) = 0;
};

class NullUIEventsDispatcher final : public UIEventsDispatcher {
public:
    void GetCassiniPicture(std::string_view, int) override {}
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeUiEventsDispatcherParts();

} // namespace Orvane::Platform
