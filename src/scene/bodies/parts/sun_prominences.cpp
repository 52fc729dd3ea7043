#include "scene/bodies/parts/sun_prominences.h"

#include "engine/base/random.h"
#include "engine/scene/time.h"
#include "render/sun/proto_storage.h"
#include "render/sun/protuberance.h"
#include "scene/bodies/planet.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Skyloom {

SunProminences::SunProminences(SceneObject& parent, ProminenceCadence cadence)
    : _parent(&parent), _storage(&ProtoStorage::FindOrCreateStorage()), _cadence(cadence), _limit(cadence.first) {}

namespace {

/// A well-mixed 64 bits from `value` (splitmix64's finaliser).
std::uint64_t Mixed(std::uint64_t value) {
    value += 0x9e3779b97f4a7c15ULL;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9ULL;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebULL;
    return value ^ (value >> 31);
}

/// In [0, 1), from `value`.
double Unit(std::uint64_t value) {
    return double(Mixed(value) >> 11) * 0x1p-53;
}

} // namespace

bool SunProminences::Shown(const Star& star) const {
    return _parent && _storage && star.surface && star.surface->ActiveInHierarchy() && star.planetMode &&
           star.screenSize > MIN_SCREEN_SIZE && star.turnsPerSecond < MAX_TURNS_PER_SECOND &&
           star.screenSize > Planet::LOD[0];
}

void SunProminences::UpdateClocked(const Star& star, double now) {
    // Back in time, every prominence is made again, as it was at that moment.
    if (now < _lastClock)
        for (Clocked& live : _clocked)
            if (live.proto && live.proto->Object().ActiveSelf())
                live.proto->Deactivate();
    if (now < _lastClock)
        _clocked.clear();
    _lastClock = now;
    // The bursts come at moments that follow from the cadence alone, each with its own count of prominences, and a
    // prominence's size, place and length of life follow from its burst and its place in it.
    _wanted.clear();
    if (Shown(star)) {
        double at = _cadence.first;
        for (std::uint64_t burst = 0; at <= now; ++burst) {
            if (at > now - LONGEST_LIFE) {
                const int count = 1 + int(Unit(2 * burst + 1) * _cadence.most);
                for (int n = 0; n < std::min(count, _cadence.most); ++n)
                    _wanted.push_back({burst * 16 + std::uint64_t(n), at, {}, false});
            }
            at += _cadence.gap + _cadence.spread * Unit(2 * burst);
        }
    }
    const auto wanted = [&](std::uint64_t key) {
        return std::ranges::any_of(_wanted, [key](const Clocked& one) { return one.key == key; });
    };
    std::erase_if(_clocked, [&](Clocked& live) {
        if (wanted(live.key))
            return false;
        if (live.proto && live.proto->Object().ActiveSelf())
            live.proto->Deactivate();
        return true;
    });
    const Color color = (star.color * 0.9f + DETAIL_COLOR * 0.1f).WithAlpha(1);
    for (const Clocked& one : _wanted) {
        auto live = std::ranges::find_if(_clocked, [&](const Clocked& known) { return known.key == one.key; });
        if (live == _clocked.end()) {
            Random random(Mixed(one.key ^ 0x70726f6dULL));
            Protuberance* proto = _storage->ActivateProto(color, *_parent, random);
            if (!proto)
                continue;
            proto->clocked = true;
            _clocked.push_back({one.key, one.start, proto, false});
            live = _clocked.end() - 1;
        }
        if (live->ended || !live->proto)
            continue;
        live->proto->ShowAt(float(now - live->start));
        // Past its life it has gone back to the pool: it stays ended while its burst is still recent.
        if (!live->proto->Object().ActiveSelf()) {
            live->ended = true;
            live->proto = nullptr;
        }
    }
}

void SunProminences::Update(const Star& star) {
    if (star.clock) {
        UpdateClocked(star, *star.clock);
        return;
    }
    if (!_parent || !_storage || !star.surface || !star.surface->ActiveInHierarchy() || !star.planetMode ||
        star.screenSize <= MIN_SCREEN_SIZE)
        return;
    _time += star.seconds.value_or(Time::DeltaTime());
    if (_time <= _limit)
        return;
    if (star.turnsPerSecond < MAX_TURNS_PER_SECOND && star.screenSize > Planet::LOD[0]) {
        Random& random = Random::Shared();
        const Color color = star.color * 0.9f + DETAIL_COLOR * 0.1f;
        for (int count = random.Range(1, _cadence.most + 1); count > 0; --count)
            _storage->ActivateProto(color.WithAlpha(1), *_parent);
    }
    _time = 0;
    _limit = _cadence.gap + _cadence.spread * Random::Shared().Value();
}

} // namespace Orvane::Skyloom
