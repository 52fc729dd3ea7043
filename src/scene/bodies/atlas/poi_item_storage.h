/// The scene's pool of atlas labels, shared by every body. Labels are made only when none is left, and are never
/// destroyed before the scene: a returned one waits, inactive, under the pool's object.
#pragma once

#include "scene/bodies/atlas/poi_item.h"

namespace Orvane::Skyloom {

class POIItemStorage final : public Engine::Component {
public:
    /// The pool of the running scene, made on first use.
    static POIItemStorage& FindOrCreateStorage();
    static POIItem& ActivateItem(Engine::SceneObject& parent, const Space::Planets::FeatureData& feature);
    static void DeactivateItem(POIItem& item);
    /// Null without a pool.
    static Engine::SceneObject* GetTransform();

    POIItem& ActivateItemInstanced(Engine::SceneObject& parent, const Space::Planets::FeatureData& feature);
    void DeactivateItemInstanced(POIItem& item);
    int InactiveCount() const { return int(_inactive.size()); }

private:
    void OnCreate() override;
    void OnDestroy() override;

    std::vector<Engine::Handle<POIItem>> _inactive;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakePoiItemStorageParts();

} // namespace Orvane::Skyloom
