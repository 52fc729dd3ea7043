/// The callers that wait for one download. After a failure they stay, and the next success answers them too.
#pragma once

#include "engine/base/log.h"

#include <utility>
#include <vector>

namespace Orvane::Service::Gallery {

template <class Result>
class WaitingList {
public:
    using Callback = std::function<void(Result)>;

    /// Answers whether the caller must start the download.
    bool Join(Callback callback) {
        if (callback)
            _callbacks.push_back(std::move(callback));
        return !std::exchange(_downloading, true);
    }

    void Fail() { _downloading = false; }

    /// In the order of joining; a callback may join again.
    void Deliver(Result result) {
        _downloading = false;
        for (const Callback& callback : std::exchange(_callbacks, {}))
            Engine::Log::Guarded("Gallery provider", [&] { callback(result); });
    }

private:
    std::vector<Callback> _callbacks;
    bool _downloading = false;
};

} // namespace Orvane::Service::Gallery
