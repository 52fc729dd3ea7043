#include "scene/bodies/parts/sun_prominences.h"

#include "engine/base/random.h"
#include "engine/scene/time.h"
#include "render/sun/proto_storage.h"
#include "scene/bodies/planet.h"

using namespace Engine;

namespace Orvane::Skyloom {

SunProminences::SunProminences(SceneObject& parent, ProminenceCadence cadence)
    : _parent(&parent), _storage(&ProtoStorage::FindOrCreateStorage()), _cadence(cadence), _limit(cadence.first) {}

void SunProminences::Update(const Star& star) {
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
