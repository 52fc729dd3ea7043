/*
 * Keeps picture sprites in one pool and lends them to parents chosen by the caller. ActivateItem
 * takes the item that has waited longest, or instantiates one from the template, and Activate sets
 * it up under its new parent. From then on Update copies the owner's answers onto the two sprites,
 * and calls Deactivate once the picture is off to one side. The pool holds handles that turn null
 * when a scene takes its objects away, so null ones are dropped before an item is taken or
 * counted. RegisterTemplates has to run before the first item is made.
 */
#include "views/news/picture_item.h"

#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/graphics/shader.h"
#include "engine/graphics/texture.h"
#include "engine/host/screen.h"
#include "engine/scene/scene.h"

#include <algorithm>

using namespace Engine;

namespace Orvane::Interface {
namespace {

constexpr Color FRAME_COLOR{0.2f, 0.2f, 0.2f, 0.8f};

struct Pool {
    Handle<SceneObject> storage;
    std::vector<Handle<PictureItem>> inactive;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

SceneObject& Storage() {
    Pool& pool = ThePool();
    // The static pool outlives a scene, so the storage object is made anew when the old one has
    // gone.
    if (!pool.storage)
        pool.storage = &SceneObject::Create("PictureStorage");
    return *pool.storage;
}

void BuildItem(SceneObject& root) {
    PictureItem& item = root.AddComponent<PictureItem>();
    // The frame is drawn first, behind the picture.
    item.back = &root.AddChild("back").AddComponent<ConstSprite>();
    item.main = &root.AddChild("main").AddComponent<ConstSprite>();
    item.main->Object().SetLocalPosition({0, 0, -0.1f});
}

} // namespace

void PictureItem::RegisterTemplates() {
    Scene::RegisterTemplate(TEMPLATE, BuildItem);
}

void PictureItem::Activate(SceneObject& parent, int id) {
    identificator = id;
    Object().SetParent(&parent, Keep::Local);
    Object().SetActive(true);
    Object().SetName("Pic" + std::to_string(id));
    // Materials and meshes are made on the first activation and kept through later trips to the
    // pool.
    if (!main->material) {
        main->material = Material::Create(Shader::Find("Unlit/Texture"));
        main->MakeMesh();
    }
    if (!back->material) {
        back->material = Material::Create(Shader::Find("Unlit/ColorBg"));
        back->material->SetColor(FRAME_COLOR);
        back->MakeMesh();
    }
    // A reused item may still hold the texture drawn for its last id, so each activation puts the
    // placeholder back.
    main->material->SetMainTexture(Texture::Load(PLACEHOLDER));
    _isDummy = true;
}

void PictureItem::Deactivate() {
    Object().SetActive(false);
    // The owner hears of it while the item still has its old parent and before the pool can hand
    // it out again.
    if (OnDeactivate)
        OnDeactivate(*this);
    PictureItemStorage::DeactivateItem(*this);
    _isDummy = true;
}

void PictureItem::Update() {
    if (const Vector2 size = GetItemSize(identificator); size != _size) {
        _size = size;
        main->xy_width = size.x;
        back->xy_width = size.x + FRAME;
        main->IsDirty = back->IsDirty = true;
    }
    const Vector3 position = GetItemPosition(identificator);
    const Vector2 scaled = GetItemSizeScaled(identificator, false);
    // A picture 100 wide leaves when its centre is below -50 or beyond the screen's width plus 50;
    // at exactly -50 it stays.
    if (position.x + scaled.x / 2 < 0 || position.x - scaled.x / 2 > float(Screen::Width()))
        Deactivate();
    Object().SetLocalPosition(position);
    if (const float s = GetItemScale(identificator, false); s != main->Object().LocalScale().x) {
        main->Object().SetLocalScale({s, s, s});
        // The frame's margin must not shrink with the picture. At width 200 and scale 0.5 the
        // frame has to measure 110, so its mesh of 210 is scaled by 110 / 210, about 0.52.
        const float t = back->xy_width > 0 ? (s * main->xy_width + FRAME) / back->xy_width : s;
        back->Object().SetLocalScale({t, t, t});
    }
}

bool PictureItem::HasPoint(Vector2 pos) const {
    const Vector3 p = GetItemPosition(identificator);
    const Vector2 z = GetItemSizeScaled(identificator, false);
    return std::abs(p.x - pos.x) < z.x / 2 && std::abs(p.y - pos.y) < z.y / 2;
}

int PictureItem::GetMainTexID() {
    if (_isDummy) {
        // The size is the one Update last took from the owner; while it is still zero, the texture
        // is 1 by 1.
        TextureData data{.width = std::max(int(_size.x), 1), .height = std::max(int(_size.y), 1)};
        data.bytes.assign(TextureData::ByteCount(data.width, data.height, data.format), 0);
        main->material->SetMainTexture(Texture::Create(std::move(data), {.mipmaps = false}));
        main->UpdateMesh();
        _isDummy = false;
    }
    const TexturePtr texture = main->material->MainTexture();
    if (!texture)
        return 0;
    texture->SetWrap(TextureWrap::Clamp);
    return int(texture->NativeHandle());
}

namespace PictureItemStorage {

PictureItem& ActivateItem(SceneObject& parent, int id) {
    Pool& pool = ThePool();
    std::erase_if(pool.inactive, [](const Handle<PictureItem>& item) { return !item; });
    if (pool.inactive.empty()) {
        SceneObject& made = *Scene::Instantiate(PictureItem::TEMPLATE, &Storage());
        pool.inactive.emplace_back(made.GetComponent<PictureItem>());
    }
    PictureItem& item = *pool.inactive.front();
    item.Activate(parent, id);
    pool.inactive.erase(pool.inactive.begin());
    return item;
}

void DeactivateItem(PictureItem& item) {
    Pool& pool = ThePool();
    // An item that already waits is not added again, or two callers could be given the same
    // sprite.
    if (std::ranges::find(pool.inactive, &item, &Handle<PictureItem>::Get) == pool.inactive.end())
        pool.inactive.emplace_back(&item);
    item.Object().SetParent(pool.storage ? pool.storage.Get() : nullptr, Keep::Local);
}

SceneObject* GetTransform() {
    return ThePool().storage;
}

std::size_t InactiveCount() {
    Pool& pool = ThePool();
    std::erase_if(pool.inactive, [](const Handle<PictureItem>& item) { return !item; });
    return pool.inactive.size();
}

} // namespace PictureItemStorage

} // namespace Orvane::Interface
