/// A light scene object that shows one picture of a set its owner lays out: the picture, and behind it a dark frame
/// 10 units wider. The owner answers each id's size, position and scale through callbacks, which the sprite follows
/// every frame; it goes back to the pool when it leaves the screen sideways. The picture starts as a placeholder and
/// can be swapped for a blank texture that native code draws into. No view takes sprites from the pool yet. Main
/// thread only.
#pragma once

#include "engine/base/geometry.h"
#include "engine/base/handle.h"
#include "engine/scene/component.h"
#include "render/const_sprite.h"

#include <functional>

namespace Orvane::Interface {

class PictureItem final : public Engine::Component {
public:
    /// The resource that a pool item is made from.
    static constexpr const char* TEMPLATE = "PictureItem";
    static constexpr const char* PLACEHOLDER = "InterfaceTextures/dummy_210";
    /// How much wider the frame is than the picture.
    static constexpr float FRAME = 10;

    std::function<Engine::Vector3(int id)> GetItemPosition = DefaultPosition;
    std::function<float(int id, bool target)> GetItemScale = DefaultScale;
    std::function<void(PictureItem&)> OnDeactivate;
    std::function<Engine::Vector2(int id)> GetItemSize = DefaultSize;
    std::function<Engine::Vector2(int id, bool target)> GetItemSizeScaled = DefaultSizeScaled;

    int identificator = 0;
    Engine::Handle<ConstSprite> back, main;

    static void RegisterTemplates();

    void Activate(Engine::SceneObject& parent, int id);
    void Deactivate();
    /// Strictly inside the scaled rectangle around the item's position.
    bool HasPoint(Engine::Vector2 pos) const;
    /// Swaps the placeholder for a blank texture of the item's size, and answers the driver's name for it.
    int GetMainTexID();
    bool IsDummy() const { return _isDummy; }

protected:
    void Update() override;

private:
    static Engine::Vector3 DefaultPosition(int /*id*/) { return {}; }
    static float DefaultScale(int /*id*/, bool /*target*/) { return 1; }
    static Engine::Vector2 DefaultSize(int /*id*/) { return {}; }
    static Engine::Vector2 DefaultSizeScaled(int /*id*/, bool /*target*/) { return {}; }

    Engine::Vector2 _size;
    bool _isDummy = true;
};

/// The pool of picture items, under the object "PictureStorage" of the present scene.
namespace PictureItemStorage {

PictureItem& ActivateItem(Engine::SceneObject& parent, int id);
void DeactivateItem(PictureItem& item);
/// Null once the storage object has gone with its scene.
Engine::SceneObject* GetTransform();
/// The items waiting in the pool.
std::size_t InactiveCount();

} // namespace PictureItemStorage

} // namespace Orvane::Interface
