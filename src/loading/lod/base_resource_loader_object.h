/// The base of the components that keep an object's content at the level of detail that a provider asks for.
#pragma once

#include "engine/scene/component.h"
#include "loading/lod/lod_resource.h"
#include "loading/lod/lod_resource_load_work.h"

namespace Orvane {

class BaseResourceLoaderObject : public Engine::Component {
public:
    static constexpr int NOT_LOADED = -1;

    /// Whether LoadResources is called in every frame.
    bool isAutoLoad = false;
    /// Without it the content is loaded once, without a LOD.
    std::function<int()> NeededLOD;
    /// Gets the LOD that was asked for, when everything has been put on the object.
    std::function<void(int)> LoadingComplete;

    /// When the needed LOD has changed, cancels what is under way and loads that.
    void LoadResources();
    virtual void UnloadResources() { _targetLOD = NOT_LOADED; }
    bool IsLoading() const { return _isLoading; }
    virtual bool IsReady() const = 0;
    OptionalLod Lod() const { return NeededLOD ? OptionalLod(_targetLOD) : std::nullopt; }

    /// Whether the coarsest content is kept for when it is needed again.
    bool CacheZeroLodIsEnabled() const { return _cacheZeroLodIsEnabled; }
    void SetCacheZeroLodIsEnabled(bool enabled);
    virtual void ClearLodCache() = 0;

protected:
    virtual void LoadTargetLOD() = 0;

    /// Hands the work's result to `step`, now or when it comes, unless the component has moved on by then.
    template <class Result, class Step>
    void Await(const LoadWork<Result>& work, Step step) {
        _loadWork->Await(work, Engine::Bind(*this, std::move(step)));
    }
    void FinishLoad(bool succeeded);
    int TargetLOD() const { return _targetLOD; }

private:
    void Update() override;
    void OnDestroy() override { _loadWork->Cancel(); }

    int _targetLOD = NOT_LOADED;
    bool _isLoading = false;
    bool _cacheZeroLodIsEnabled = false;
    /// Stands for all the loads of the target LOD.
    LoadWork<std::monostate> _loadWork = CreateLoadWork<std::monostate>();
};

} // namespace Orvane
