/*
 * Lays out, moves and zooms photos in two lists that share one motion scheme. A touch reaches the
 * PhotoCarouselItem under it, which passes it through its Redirect to the owning ItemList; the
 * list moves at once during a drag and leaves flings, snapping and edge returns to Advance. Update
 * cuts the frame time into fixed steps, and FixedStep advances the strip, then the big pictures,
 * then the zoom. Taps call back into PhotoCarousel, which builds a ZoomEffect whose start and end
 * handlers drop or open the big pictures. The selection ties the lists together: the strip's
 * decides where the big pictures open, and paging writes it back. Pictures are read through
 * PictureSource, so it is set before SetPhotos.
 */
#include "movies/carousel/photo_carousel.h"

#include "engine/base/log.h"
#include "engine/effects/collider.h"
#include "engine/graphics/camera.h"
#include "engine/graphics/material.h"
#include "engine/graphics/mesh_renderer.h"
#include "engine/host/screen.h"
#include "engine/resources/image.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "loading/textures/texture_manager.h"
#include "movies/carousel/carousel_lists.h"
#include "movies/stage/billboard.h"
#include "platform/embedding/ui_events_dispatcher.h"
#include "ui/text/sprite_text.h"

#include <cmath>
#include <cstdlib>

using namespace Engine;

namespace Orvane::Skyloom::Movies {
namespace {

constexpr std::string_view THUMB_SHADER = "Unlit/TransparentDissolvedZ-1";
constexpr std::string_view PICTURE_SHADER = "Unlit/Transparent";

int ScreenWidth() {
    return int(Screen::Size().x);
}
int ScreenHeight() {
    return int(Screen::Size().y);
}

/// The whole-number half that the layout rules use.
float Half(int value) {
    // The quotient drops the remainder, so a centre falls on a whole pixel: 1081 gives 540, not
    // 540.5.
    return float(std::div(value, 2).quot);
}

float Sign(float value) {
    return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f;
}

/// Takes the main texture off a material and frees it, unless it is the stand-in.
void FreeMainTexture(Material& material) {
    // Held in a local, so the texture outlives its removal from the material and can still be
    // handed to the manager afterwards.
    TexturePtr texture = material.MainTexture();
    material.SetMainTexture(nullptr);
    if (texture && texture != DummyTexture())
        TextureManager::Instance().FreeTextureMemory(texture);
}

} // namespace

// Ties alternate in direction: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2.
float RoundHalfEven(float value) {
    return std::nearbyint(value); // the default rounding mode sends halves to the even neighbour
}

namespace {

/// The textures that every carousel of a run shares; they go with the run, ahead of the GL context.
struct SharedTextures {
    TexturePtr dummy, mask;
};

} // namespace

// Made on first use and then handed out from the run's service. Callers compare against it by
// pointer, as FreeMainTexture does, so there must be just one.
const TexturePtr& DummyTexture() {
    TexturePtr& texture = Application::Service<SharedTextures>().dummy;
    if (!texture)
        texture = Texture::Create(Image::Filled(1, 1, {0, 128, 0, 255}));
    return texture;
}

// One texel wide and symmetric top to bottom, so it reads the same with its vertical coordinate
// flipped. SemitransparentMaterialProvider stretches it over the screen's height.
const TexturePtr& StripMask() {
    // Clear over the outer twelfth of the screen at either end, easing in over the next twelfth.
    TexturePtr& texture = Application::Service<SharedTextures>().mask;
    if (!texture) {
        constexpr int SIZE = 256;
        Image image = Image::Filled(1, SIZE, {255, 255, 255, 255});
        for (int y = 0; y < SIZE; ++y) {
            // Samples at texel centres, and measures from the nearer end so that both ends get the
            // same ramp.
            const float v = (float(y) + 0.5f) / SIZE, edge = std::min(v, 1 - v);
            // The ramp runs from 1/12 to 2/12 of the height: an edge distance of 1/8 gives s =
            // 0.5, and the smoothing polynomial below turns that into half opacity, with a level
            // slope at both ends of the ramp.
            const float s = std::clamp((edge - 1.0f / 12) * 12, 0.0f, 1.0f);
            image.At(0, y).a = std::uint8_t(std::lround(255 * s * s * (3 - 2 * s)));
        }
        texture = Texture::Create(image);
    }
    return texture;
}

// Photos.

void PhotoList::Add(std::string_view thumbnail, std::string_view picture, std::string_view title) {
    // The path is joined without a separator, so it must bring its own trailing slash. The title
    // gets no prefix.
    const std::string prefix = _path.value_or("");
    _photos.emplace_back(prefix + std::string(thumbnail), prefix + std::string(picture), std::string(title));
}

PictureSource PictureSource::Packaged() {
    // Neither function captures anything; the manager is asked for at each call, so a source can
    // be built and copied freely.
    return {.load = [](const std::string& path) { return TextureManager::Instance().LoadTextureSynch(path); },
            .exists = [](const std::string& file) { return TextureManager::Instance().FileExists(file); }};
}

// Captions.

namespace {

/// Whether the title's template is known: looked up once a run, since it is registered with the movies and does not
/// come and go.
struct Found {
    bool known = false, exists = false;
};

} // namespace

// Returns null without a template. A template lacking a control or a text is still returned, with
// just the part it has filled in.
SceneObject* TitleTemplateHolder::title(SceneObject& parent, std::string_view text, Vector2 size) {
    constexpr std::string_view TEMPLATE = "MovieTexts/MovieTitle";
    Found& found = Application::Service<Found>();
    // Marks the lookup as done and reads the previous mark in one go, so the scene is asked just
    // once, even when the answer was no.
    if (!std::exchange(found.known, true))
        found.exists = Scene::HasTemplate(TEMPLATE);
    SceneObject* object = found.exists ? Scene::Instantiate(TEMPLATE, &parent) : nullptr;
    if (!object)
        return nullptr;
    if (auto* block = Interface::Control::Of(object))
        block->DesignSize = size;
    if (auto* label = object->GetComponentInChildren<Interface::SpriteText>())
        label->SetText(text);
    return object;
}

// Materials.

MaterialPtr OpaqueMaterialProvider::material() const {
    // A fresh material for each item, since every item swaps its own texture in and out.
    MaterialPtr material = Material::Create(PICTURE_SHADER);
    material->SetMainTexture(DummyTexture());
    return material;
}

MaterialPtr SemitransparentMaterialProvider::material() const {
    ShaderPtr shader = Shader::Find(THUMB_SHADER);
    if (!shader)
        Log::Warning("Shader not found");
    MaterialPtr material = Material::Create(shader);
    material->SetMainTexture(DummyTexture());
    material->SetTexture(PhotoCarousel::alphaTexture, StripMask());
    // Shrinks the mask to the part of the screen one step covers, and flips it: with a step of 120
    // on a 1080 screen the quad spans 1/9 of the mask. adjustAlphaTexture supplies the matching
    // offset.
    material->SetTextureScale(PhotoCarousel::alphaTexture, {1, -_step / float(ScreenHeight())});
    return material;
}

// Slides the mask against the item's movement so that the fade stays fixed to the screen. With a
// height of 1080, a step of 120 and an item at 540, the offset is 600/1080 = 0.556, and the scale
// of -0.111 takes it to 0.444 at the quad's top: the middle of the mask. It must be called after
// each change of position.
void SemitransparentMaterialProvider::adjustAlphaTexture(Item& item, float coord) const {
    const float h = float(ScreenHeight());
    item.material()->SetTextureOffset(PhotoCarousel::alphaTexture, {0, (h - coord + 0.5f * _step) / h});
}

// The control on an item.

void PhotoCarouselItem::OnCreate() {
    SetMouseControl(true);
    if (!_hasMesh)
        CreateMesh();
}

void PhotoCarouselItem::CreateMesh() {
    MeshRenderer::On(Object()).SetSharedMaterial(material);
    _hasMesh = true;
}

void PhotoCarouselItem::UpdateMesh() {
    if (!material || !material->MainTexture())
        return;
    if (!_hasMesh)
        CreateMesh();
    MeshData& data = MeshRenderer::On(Object()).OwnMesh().Clear();
    const float x = xy_width / 2, y = xy_height / 2;
    // Centred on the object, in the order lower left, upper left, lower right, upper right. The
    // texture coordinates and the triangle indices below rely on that order.
    data.vertices = {{-x, -y, 0}, {-x, y, 0}, {x, -y, 0}, {x, y, 0}};
    data.normals.assign(4, {0, 0, -1});
    data.uv = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    data.subMeshes = {{0, 1, 2, 2, 1, 3}};
}

// Lets go of the mesh and the material but frees no texture; Item::Drop has done that before it
// calls this.
void PhotoCarouselItem::Drop() {
    if (_hasMesh)
        MeshRenderer::On(Object()).SetSharedMesh(nullptr);
    material.reset();
}

// Tests the collider's box, not the drawn quad. A big picture's box stays as wide as the page when
// SetPictureSize narrows its quad, so a drag can also start on the empty bands beside the picture.
bool PhotoCarouselItem::HitTest(Vector2 pos) const {
    // The carousel's camera shows screen pixels, so the object's place is its place on the screen.
    const Vector3 centre = Object().Position();
    const auto* box = Object().GetComponent<BoxCollider>();
    const Vector2 size = box ? Vector2{box->size.x, box->size.y} : Vector2{xy_width, xy_height};
    return Rect::Around({centre.x, centre.y}, size).Contains(pos);
}

void PhotoCarouselItem::OnBegin(Vector2 pos) {
    // A copy, since the handler may drop the list and this item with it.
    if (const auto handler = redirect.OnBegin)
        handler(Id, pos);
}

void PhotoCarouselItem::OnEnd() {
    // A copy, since the handler may drop the list and this item with it.
    if (const auto handler = redirect.OnEnd)
        handler(Id);
}

void PhotoCarouselItem::OnMove(Vector2 pos, Vector2 deltaPos) {
    // A copy, since the handler may drop the list and this item with it.
    if (const auto handler = redirect.OnMove)
        handler(pos, deltaPos);
}

void PhotoCarouselItem::OnSlide(Vector2 /*pos*/, Vector2 deltaPos, float deltaTime) {
    if (const auto handler = redirect.OnSlide)
        handler(deltaPos, deltaTime);
}

// Items.

Item::Item(MaterialPtr material, const PhotoList::Photo& photo, bool thumb, SceneObject& parent,
           const std::string& groupName, int id, Vector2 size, const Redirect& redirect, const PictureSource& pictures)
    : _photo(photo), _thumb(thumb), _material(std::move(material)), _size(size), _pictures(pictures) {
    // The name is the group's name plus the index, for example "PhotoCarouselBigPic3";
    // CassiniPictureLoaded finds its item by exactly that name.
    SceneObject& object = SceneObject::Create(groupName + std::to_string(id), &parent);
    object.SetLocalPosition({});
    object.SetLayer(parent.Layer());
    _go = &object;
    // Set up before the control's creation step, which builds the mesh.
    auto& pci = object.AddComponent<PhotoCarouselItem>();
    pci.Id = id;
    pci.redirect = redirect;
    pci.material = _material;
    pci.xy_width = size.x;
    pci.xy_height = size.y;
    MeshRenderer::On(object).SetSharedMaterial(_material);
    _pci = &pci;
    object.AddComponent<BoxCollider>(Vector3{size.x, size.y, 0});
    // Stays hidden until Load wants the item, so photos far from the screen are never drawn.
    object.SetActive(false);
    _pos = object.Position();
}

// Gives -1 once the control has gone with its object.
int Item::id() const {
    const PhotoCarouselItem* pci = _pci.Get();
    return pci ? pci->Id : -1;
}

// Uses the size the item was laid out with, not the one given to SetPictureSize, so the limits and
// paging count whole pages.
Bounds Item::bounds() const {
    return {_pos, {_size.x / 2, _size.y / 2, 0}};
}

void Item::SetPosition(Vector3 position) {
    // The exact position is kept here and just the object is rounded to whole pixels. The strip
    // drifts 40 * 0.02 = 0.8 pixels a step; were the rounded value kept, each such step would
    // count as a full pixel.
    _pos = position;
    if (SceneObject* object = _go.Get())
        object->SetPosition({RoundHalfEven(position.x), RoundHalfEven(position.y), RoundHalfEven(position.z)});
}

// Changes the drawn quad alone: the collider and bounds() keep the page's size.
void Item::SetPictureSize(Vector2 size) {
    if (PhotoCarouselItem* pci = _pci.Get()) {
        pci->xy_width = size.x;
        pci->xy_height = size.y;
        pci->UpdateMesh();
    }
}

void Item::Load(bool wanted) {
    if (_load == wanted)
        return;
    _load = wanted;
    // The big pictures show the thumbnails' images too: only a host application has the full pictures.
    const std::string& picture = _photo.thumbnail();
    // The old picture goes before the new one is loaded, so an item never holds two.
    FreeMainTexture(*_material);
    TexturePtr texture = wanted && _pictures.load ? _pictures.load(picture) : nullptr;
    _material->SetMainTexture(texture ? texture : DummyTexture());
    if (PhotoCarouselItem* pci = _pci.Get())
        pci->UpdateMesh();
    if (SceneObject* object = _go.Get()) {
        const SceneObject* parent = object->Parent();
        object->SetActive(wanted && (!parent || parent->ActiveInHierarchy()));
    }
    // A big picture also asks the host for its full version, naming the path and the index; the
    // host answers through CassiniPictureLoaded with the same index.
    if (!_thumb && wanted) {
        Log::Info("Load {} for cassini", bigPicPath());
        Platform::UIEventsDispatcher::TmpDispatcher()->GetCassiniPicture(bigPicPath(), id());
    }
}

// Frees the texture while the material is still held, then drops the control's reference, then the
// object. The checks allow for a scene that has already destroyed the object.
void Item::Drop() {
    if (_material) {
        FreeMainTexture(*_material);
        _material.reset();
    }
    if (PhotoCarouselItem* pci = _pci.Get())
        pci->Drop();
    if (SceneObject* object = _go.Get())
        object->DestroyImmediate();
}

// The common list.

ItemList::ItemList(Direction dir, const PhotoList& photos, bool thumb, std::unique_ptr<MaterialProvider> prov,
                   SceneObject& parent, const std::string& groupName, Vector2 size, Vector3 origin, int step, int at,
                   const PictureSource& pictures)
    : _step(step), _prov(std::move(prov)), _dir(dir), _origin(origin), _at(at) {
    // The limits for the list's two outer edges. With a step of 120 on a 1080 screen the strip's
    // top edge may sink to 80 and its bottom edge may rise to 990, so a little of it stays in view
    // at either end.
    if (dir == Direction::Vert) {
        _upperLimit = (2 * step) / 3;
        _lowerLimit = ScreenHeight() - (3 * step) / 4;
    } else {
        // For pages these are the screen's sides: on a 1920 screen the last page's right edge may
        // not pass left of 1920, nor the first page's left edge right of 0.
        _upperLimit = int(origin.x) + step / 2;
        _lowerLimit = int(origin.x) - step / 2;
    }
    // The handlers capture this list, so it must stay at its address for as long as its items can
    // receive touches; Drop destroys them with it.
    const Redirect redirect{
        .OnMove = [this](Vector2 pos, Vector2 deltaPos) { OnMove(pos, deltaPos); },
        .OnSlide = [this](Vector2 deltaPos, float deltaTime) { OnSlide(deltaPos, deltaTime); },
        .OnBegin = [this](int id, Vector2 pos) { OnBegin(id, pos); },
        .OnEnd = [this](int id) { OnEnd(id); },
    };
    int id = 0;
    for (const PhotoList::Photo& photo : photos.photos())
        _items.push_back(
            std::make_unique<Item>(_prov->material(), photo, thumb, parent, groupName, id++, size, redirect, pictures));
    PlaceItemsAt(at);
    LoadAndUnloadItems();
}

ItemList::~ItemList() {
    Drop();
}

// `at` is the index that lands in the middle, and it may be negative. With a screen of 1080 and a
// step of 120 the strip starts at -4, so photo 0 stands at 540 - 480 = 60, near the bottom, and
// the rest wait below the screen. Pages are centred half a step in, whatever the origin's x.
Vector3 ItemList::ItemPosition(int id, int at) const {
    if (_dir == Direction::Vert)
        return {_origin.x, _origin.y - float(_step * (id - at)), _origin.z};
    return {(float(id - at) + 0.5f) * float(_step), _origin.y, _origin.z};
}

void ItemList::PlaceItemsAt(int at) {
    for (int id = 0; id < count(); ++id) {
        Item& item = *_items[std::size_t(id)];
        const Vector3 place = ItemPosition(id, at);
        item.SetPosition(place);
        _prov->adjustAlphaTexture(item, _dir == Direction::Vert ? place.y : place.x);
    }
}

// Shifts every item by the same amount, which keeps their spacing at one step; UpperOfItem and
// LowerOfItem depend on that.
void ItemList::MoveItems(float delta) {
    for (const auto& item : _items) {
        Vector3 place = item->position();
        (_dir == Direction::Vert ? place.y : place.x) += delta;
        item->SetPosition(place);
        _prov->adjustAlphaTexture(*item, _dir == Direction::Vert ? place.y : place.x);
    }
}

// Changes the alpha alone and leaves the tint as it is.
void ItemList::FadeItems(float alpha) {
    for (const auto& item : _items) {
        Color color = item->material()->GetColor();
        color.a = alpha;
        item->material()->SetColor(color);
    }
}

// Derived from the first item, since the items stay one step apart. Vertical indices run downward:
// with a step of 120 and the first top edge at 600, item 3 has its top at 240. Horizontal ones run
// to the right. An empty list gives 0.
float ItemList::UpperOfItem(int id) const {
    if (_items.empty())
        return 0;
    const Bounds first = _items.front()->bounds();
    return _dir == Direction::Vert ? first.Max().y - float(_step * id) : first.Max().x + float(_step * id);
}

float ItemList::LowerOfItem(int id) const {
    if (_items.empty())
        return 0;
    const Bounds first = _items.front()->bounds();
    return _dir == Direction::Vert ? first.Min().y - float(_step * id) : first.Min().x + float(_step * id);
}

// The greatest coordinate of the whole list: the first item's top in a strip, the last page's
// right edge in a row of pages.
float ItemList::upper() const {
    return _dir == Direction::Vert ? UpperOfItem(0) : UpperOfItem(count() - 1);
}

float ItemList::lower() const {
    return _dir == Direction::Vert ? LowerOfItem(count() - 1) : LowerOfItem(0);
}

// How far the list has passed a limit, signed so that moving by the negated value brings it back.
// With a limit of 80 and an upper edge at 50 it is -30, and the list has to move up by 30.
float ItemList::OutOfBounds() const {
    const float up = upper(), low = lower();
    if (up < float(_upperLimit))
        return up - float(_upperLimit);
    if (low > float(_lowerLimit) && up != float(_upperLimit))
        return low - float(_lowerLimit);
    return 0;
}

// The same signed distance for one item, so that a chosen page can be pulled onto the screen. On a
// 1000 wide screen a page whose left edge is at 2000 gives 2000.
float ItemList::ItemOutOfBounds(int id) const {
    if (UpperOfItem(id) < float(_upperLimit))
        return UpperOfItem(id) - float(_upperLimit);
    if (LowerOfItem(id) > float(_lowerLimit))
        return LowerOfItem(id) - float(_lowerLimit);
    return 0;
}

bool ItemList::isUpperPosition() const {
    return std::floor(lower() - float(_lowerLimit)) == 0;
}

bool ItemList::ItemVisible(int id) const {
    return LowerOfItem(id) < float(ScreenHeight()) && UpperOfItem(id) > 0;
}

// The neighbours are loaded ahead, so that a picture is ready before its item scrolls in.
void ItemList::LoadAndUnloadItems() {
    for (int id = 0; id < count(); ++id) {
        const bool wanted =
            ItemVisible(id) || (id > 0 && ItemVisible(id - 1)) || (id + 1 < count() && ItemVisible(id + 1));
        _items[std::size_t(id)]->Load(wanted);
    }
}

Item* ItemList::operator[](int index) {
    // An index outside the list is logged and gives null, so callers have to check the result.
    if (index < 0 || index >= count()) {
        Log::Warning("{}", index);
        return nullptr;
    }
    return _items[std::size_t(index)].get();
}

// Lays the list out again from its starting index, so scrolling done since then is undone.
void ItemList::SetOrigin(Vector3 origin) {
    _origin = origin;
    PlaceItemsAt(_at);
}

void ItemList::Drop() {
    // Each item's object is destroyed before the items go. The list ends up empty, so a second
    // call, as from the destructor, does nothing.
    for (const auto& item : _items)
        item->Drop();
    _items.clear();
}

// The strip.

PhotoCarousel::ThumbnailList::ThumbnailList(const PhotoList& photos, SceneObject& parent, Vector2 size, Vector3 origin,
                                            int step, std::function<void(int)> onEnd, const PictureSource& pictures)
    : ItemList(Direction::Vert, photos, true, std::make_unique<SemitransparentMaterialProvider>(float(step)), parent,
               parent.Name() + "Thumb", size, origin, step, (-ScreenHeight() / step) / 2, pictures),
      _onEnd(std::move(onEnd)) {}

void PhotoCarousel::ThumbnailList::OnBegin(int /*id*/, Vector2 /*pos*/) {
    // Stops Advance from moving the strip under the finger, and clears what the last gesture left
    // so that OnEnd can tell a tap from a drag.
    _underManualControl = true;
    _delta = 0;
    _speed = 0;
}

void PhotoCarousel::ThumbnailList::OnMove(Vector2 /*pos*/, Vector2 deltaPos) {
    if (deltaPos.y == 0)
        return;
    _delta = deltaPos.y;
    // Past a limit the strip follows at half the finger's pace: 20 pixels of drag move it by 10.
    if (OutOfBounds() != 0)
        _delta /= 2;
    MoveItems(_delta);
    _speed = 0;
}

// The fling starts at half the finger's speed: 30 pixels in 0.02 s give 750 pixels a second.
void PhotoCarousel::ThumbnailList::OnSlide(Vector2 deltaPos, float deltaTime) {
    // A release in the same frame as the last movement reports no time: keep the speed it had then.
    if (deltaTime > 0)
        _speed = 0.5f * deltaPos.y / deltaTime;
}

void PhotoCarousel::ThumbnailList::OnEnd(int id) {
    _underManualControl = false;
    // A tap is a touch with no vertical movement and next to no speed. The selection is set before
    // the handler, because the big pictures later open at it.
    if (std::abs(_speed) < 150 && _delta == 0) {
        _selected = id;
        if (_onEnd)
            _onEnd(id);
    }
}

void PhotoCarousel::ThumbnailList::Advance(float dt) {
    LoadAndUnloadItems();
    if (_underManualControl || _items.empty())
        return;
    const float out = OutOfBounds();
    // Only whole pixels of overshoot count, so a remainder under one pixel does not keep the strip
    // twitching at its limit.
    const float n = Sign(out) * std::floor(std::abs(out));
    // A fling may run past the limit and is pulled back once it has died down. Each step takes off
    // 30 * 0.02 = 0.6 of the whole pixels: 10 over becomes 4, then 1.6.
    if (n != 0 && std::abs(_speed) <= MIN_SCROLL_SPEED) {
        _speed = 0;
        MoveItems(-RUBBER_FACTOR * n * dt);
        return;
    }
    // The drift rests past the upper end, during a downward fling and at the end of the strip.
    const float drift = n <= 0 && _autoscroll && _speed >= 0 && !isUpperPosition() ? SCROLL_SPEED : 0;
    _speed = std::clamp(_speed, -MAX_SCROLL_SPEED, MAX_SCROLL_SPEED);
    MoveItems((drift + _speed) * dt);
    // Each step takes off 1200 * 0.02 = 24 pixels a second, so the fastest fling of 1750 lasts
    // about 1.5 s. The lower bound of zero keeps the braking from reversing the motion.
    if (std::abs(_speed) > MIN_SCROLL_SPEED)
        _speed = Sign(_speed) * std::max(0.0f, std::abs(_speed) - DECELERATION_FACTOR * dt);
    else
        _speed = 0;
}

// The big pictures.

PhotoCarousel::BigPicList::BigPicList(const PhotoList& photos, SceneObject& parent, Vector3 z, int at,
                                      std::function<void(int)> onEnd, std::function<void(int)> onSelectionChanged,
                                      const PictureSource& pictures)
    : ItemList(Direction::Horz, photos, false, std::make_unique<OpaqueMaterialProvider>(), parent,
               parent.Name() + "BigPic", {VPwidth(), BigPictureSize().y},
               {Half(ScreenWidth()), Half(ScreenHeight()), z.z - 2}, ScreenWidth(), at, pictures),
      _snapThreshold(Half(ScreenWidth())), _selected(at), _onEnd(std::move(onEnd)),
      _onSelectionChanged(std::move(onSelectionChanged)) {
    // Each takes a page, a screen wide, and draws its picture in the middle of it.
    for (const auto& item : _items)
        item->SetPictureSize(BigPictureSize());
}

void PhotoCarousel::BigPicList::OnBegin(int /*id*/, Vector2 /*pos*/) {
    _underManualControl = true;
    _delta = 0;
    _speed = 0;
    // Without a horizontal slide the page turns once it is more than half way across.
    _snapThreshold = Half(_step);
}

void PhotoCarousel::BigPicList::OnMove(Vector2 /*pos*/, Vector2 deltaPos) {
    if (deltaPos.x == 0)
        return;
    _delta = deltaPos.x;
    if (OutOfBounds() != 0)
        _delta *= 0.45f;
    MoveItems(_delta);
    _speed = 0;
}

void PhotoCarousel::BigPicList::OnSlide(Vector2 deltaPos, float /*deltaTime*/) {
    // The slide's direction decides the page, however short the drag: SnapOffset goes to the
    // previous page for a slide to the right and to the next for one to the left.
    _snapThreshold = deltaPos.x > 0 ? 0.0f : deltaPos.x < 0 ? float(_step) : Half(_step);
}

void PhotoCarousel::BigPicList::OnEnd(int id) {
    _underManualControl = false;
    // A touch without horizontal movement is a tap: the page is selected and glided fully onto the
    // screen before the handler hears of it.
    if (_speed == 0 && _delta == 0) {
        _autoscroll = true;
        _selected = id;
        UpdateSelectionChange();
        if (_onEnd)
            _onEnd(id);
    }
}

// The distance to the page to settle on. Take three pages of 1000 with the first dragged 300 to
// the left: the right end is at 2700 and r is 700. At a threshold of 500 the result is -300, back
// to the first page; at 1000 it is 700, on to the second.
float PhotoCarousel::BigPicList::SnapOffset() const {
    const float r = std::fmod(upper() - float(ScreenWidth()), float(_step));
    return r > _snapThreshold ? r - float(_step) : r;
}

void PhotoCarousel::BigPicList::UpdateSelectionChange() {
    // Reports a selection once, so the handler does not run in every step while a page rests.
    if (_selected != _tmpSel) {
        _tmpSel = _selected;
        if (_onSelectionChanged)
            _onSelectionChanged(_selected);
    }
}

void PhotoCarousel::BigPicList::Advance(float dt) {
    LoadAndUnloadItems();
    if (_underManualControl || _items.empty())
        return;
    // With a page chosen, that page is the target. Otherwise the row first returns inside its
    // limits and then snaps to a page.
    float a = _autoscroll ? ItemOutOfBounds(_selected) : OutOfBounds();
    if (!_autoscroll && a == 0)
        a = SnapOffset();
    // Within a pixel the page is put exactly in place and the glide ends. Further off, each step
    // covers 0.6 of the distance, at most 35 pixels: 10 away becomes 4, 1.6, 0.64, then 0.
    if (a >= -1 && a <= 1) {
        // Read before the flag is cleared: after a glide to a chosen page the selection is already
        // right and must not be worked out again.
        const bool paged = !_autoscroll;
        _autoscroll = false;
        MoveItems(-a);
        // Paged by hand, the picture on the screen is the one selected.
        if (paged && !_items.empty())
            _selected = std::clamp(int(std::lround(-LowerOfItem(0) / float(_step))), 0, count() - 1);
        UpdateSelectionChange();
        _speed = 0;
    } else {
        _speed = std::clamp(-RUBBER_FACTOR * a, -MAX_SCROLL_SPEED, MAX_SCROLL_SPEED);
        MoveItems(_speed * dt);
    }
}

// The zoom.

PhotoCarousel::ZoomEffect::ZoomEffect(Mode mode, const Item& source, Bounds fullScreen, std::function<void()> onStart,
                                      std::function<void()> onEnd, const PictureSource& pictures)
    : _mode(mode), _org(source.bounds()), _alt(fullScreen), _onStart(std::move(onStart)), _onEnd(std::move(onEnd)) {
    static const OpaqueMaterialProvider omp;
    // The source is read only here. Its bounds and picture are taken over, so the thumbnail may
    // move or go while the zoom runs.
    const SceneObject* from = source.go();
    SceneObject* parent = from ? from->Parent() : nullptr;
    SceneObject& copy = SceneObject::Create((from ? from->Name() : std::string("Photo")) + "Zoom", parent);
    copy.SetLayer(from ? from->Layer() : 0);
    copy.SetPosition(_org.center);
    _material = omp.material();
    const std::string& picture = source.bigPicPath();
    TexturePtr texture;
    // The full picture is used if a packaged file exists for it, else the source's own one.
    if (pictures.load)
        texture = pictures.load(pictures.exists && pictures.exists(picture + ".dds") ? picture : source.path());
    _material->SetMainTexture(texture);
    auto& quad = copy.AddComponent<Billboard>();
    quad.material = _material;
    // The quad is built at the thumbnail's size, and Advance scales it from there.
    quad.width = _org.Size().x;
    quad.height = _org.Size().y;
    quad.UpdateMesh();
    MeshRenderer::On(copy).SetSharedMaterial(_material);
    _go = &copy;
}

PhotoCarousel::ZoomEffect::~ZoomEffect() {
    Drop();
}

// Progress grows by 5 * 0.02 = 0.1 a step. The step that finds it above 1 still draws, clamped to
// the exact final bounds, and then stops the animation.
void PhotoCarousel::ZoomEffect::Advance(float dt) {
    SceneObject* copy = _go.Get();
    if (!copy || !_animate)
        return;
    const Bounds& from = _mode == Mode::Zoom ? _org : _alt;
    const Bounds& to = _mode == Mode::Zoom ? _alt : _org;
    const float t = std::clamp(_t, 0.0f, 1.0f);
    const auto lerp = [t](float a, float b) { return a + (b - a) * t; };
    copy->SetPosition({lerp(from.center.x, to.center.x), lerp(from.center.y, to.center.y), to.center.z - 1});
    const Vector3 fromSize = from.Size(), toSize = to.Size(), orgSize = _org.Size();
    // Scales are relative to the thumbnail: from 180 x 120 to 1440 x 1080 they end at 8 and 9.
    copy->SetLocalScale({lerp(fromSize.x, toSize.x) / orgSize.x, lerp(fromSize.y, toSize.y) / orgSize.y, 1});
    const bool starting = _t == 0, ending = _t > 1;
    if (ending)
        _animate = false;
    _t += ZOOM_SPEED * dt;
    // Either handler may drop this effect: nothing of it is used after them.
    const std::function<void()> handler = starting ? _onStart : ending ? _onEnd : nullptr;
    if (handler)
        handler();
}

void PhotoCarousel::ZoomEffect::Drop() {
    if (_material) {
        FreeMainTexture(*_material);
        _material.reset();
    }
    // Clearing the handle afterwards makes a second Drop harmless.
    if (SceneObject* copy = _go.Get())
        copy->DestroyImmediate();
    _go = nullptr;
}

// The carousel.

PhotoCarousel::PhotoCarousel() : _photos(std::make_shared<PhotoList>()) {}
PhotoCarousel::~PhotoCarousel() = default;

PhotoCarousel& PhotoCarousel::Attach(SceneObject& player, int layer) {
    SceneObject& photos = SceneObject::Create("photos", &player);
    photos.SetLayer(layer);
    SceneObject& view = SceneObject::Create("PhotosCamera", &photos);
    auto& camera = view.AddComponent<Camera>();
    camera.orthographic = true;
    // Clears depth alone, so the movie drawn before stays visible around the photos.
    camera.clearMode = ClearMode::Depth;
    camera.cullingMask = Layers::Bit(layer);
    camera.depth = CAMERA_DEPTH;
    camera.nearClipPlane = 0.1f;
    camera.farClipPlane = 2 * CAMERA_DISTANCE;
    SceneObject& object = SceneObject::Create("PhotoCarousel", &photos);
    object.SetLayer(layer);
    auto& carousel = object.AddComponent<PhotoCarousel>();
    carousel.camera = &camera;
    carousel.FollowScreen();
    // At the right edge, the strip centred on the screen's height.
    const Vector2 screen = Screen::Size();
    // On a 1920 x 1080 screen with the default width of 180 the centre is at 1806, 540. SetPhotos
    // takes the strip's origin from this position, so a scene with other sizes moves the object
    // first.
    object.SetPosition({screen.x - float(carousel.ThumbWidth) / 2 - MARGIN, Half(int(screen.y)), 0});
    return carousel;
}

void PhotoCarousel::FollowScreen() {
    if (Camera* view = camera.Get()) {
        const Vector2 screen = Screen::Size();
        // The orthographic size is half the visible height, so 540 shows 1080 units on a 1080
        // screen: one per pixel. Update repeats this every frame to follow a resize.
        view->orthographicSize = screen.y / 2;
        view->Object().SetPosition({screen.x / 2, screen.y / 2, Object().Position().z - CAMERA_DISTANCE});
    }
}

float PhotoCarousel::VPwidth() {
    return float(ScreenWidth());
}

float PhotoCarousel::VPheight() {
    return float(ScreenWidth()) / aspect;
}

Vector2 PhotoCarousel::BigPictureSize() {
    // A picture as wide as the screen is taller than a screen wider than 4:3; it then fits the height instead.
    const float width = VPwidth(), height = VPheight(), screenHeight = float(ScreenHeight());
    // A 1024 x 768 screen gives 1024 x 768. At 1920 x 1080 the full width would need a height of
    // 1440, so the picture becomes 1440 x 1080.
    return height <= screenHeight ? Vector2{width, height} : Vector2{screenHeight * aspect, screenHeight};
}

void PhotoCarousel::Start() {
    const Vector3 own = Object().Position();
    const Vector2 size = BigPictureSize();
    // Bounds take a centre and half sizes. They are worked out once here, so a zoom needs Start to
    // have run.
    _zoomBounds = {{Half(ScreenWidth()), Half(ScreenHeight()), own.z - 0.3f}, {size.x / 2, size.y / 2, 0}};
}

void PhotoCarousel::Update() {
    FollowScreen();
    // The motion is stepped at a fixed rate, so that flings and fades do not depend on the frame rate.
    _pending = std::min(_pending + Time::DeltaTime(), 0.5f);
    // Time short of a full step carries over: a frame of 0.033 s runs one step and leaves 0.013 s.
    // The cap of half a second above limits a stall to about 25 steps.
    while (_pending >= FIXED_STEP) {
        _pending -= FIXED_STEP;
        FixedStep(FIXED_STEP);
    }
}

void PhotoCarousel::FixedStep(float dt) {
    if (_thumbnailList)
        _thumbnailList->Advance(dt);
    if (_bigPicList)
        _bigPicList->Advance(dt);
    // Comes last, since its handlers may drop the big pictures or the zoom itself; by then both
    // lists have finished their step.
    if (_zoomEffect)
        _zoomEffect->Advance(dt);
}

void PhotoCarousel::OnDestroy() {
    _zoomEffect.reset();
    _bigPicList.reset();
    _thumbnailList.reset();
}

void PhotoCarousel::SetPhotos(std::shared_ptr<const PhotoList> photos) {
    DropAllPhotos();
    if (!photos)
        return;
    _photos = std::move(photos);
    // Lies outside Fade's range, so the next Fade reaches the new thumbnails even if its value
    // equals the last one.
    _fadeAlpha = -1;
    // The strip's constructor divides by the step, so zero must not get there.
    if (ThumbStep < 1)
        Log::Warning("PhotoCarousel: the thumbnails' step of {} pixels lays out no strip", ThumbStep);
    else if (!_photos->empty())
        _thumbnailList = std::make_unique<ThumbnailList>(
            *_photos, Object(), Vector2{float(ThumbWidth), float(ThumbHeight)}, Object().Position(), ThumbStep,
            [this](int id) { OnThumbnailClick(id); }, pictures);
}

void PhotoCarousel::DropAllPhotos() {
    _bigPicList.reset();
    _thumbnailList.reset();
    // An empty list rather than null, since Photos() dereferences the pointer unchecked.
    _photos = std::make_shared<PhotoList>();
}

void PhotoCarousel::SetSelected(int id) {
    if (_thumbnailList)
        _thumbnailList->setSelected(id);
    if (_bigPicList)
        _bigPicList->setSelected(id);
}

void PhotoCarousel::SetAutoscroll(bool autoscroll) {
    if (_thumbnailList)
        _thumbnailList->setAutoscroll(autoscroll);
}

// Ignored while the big pictures are open or no strip exists. A zoom already running is replaced,
// and its end handler never runs.
void PhotoCarousel::ZoomIn(int id) {
    if (_bigPicList || !_thumbnailList)
        return;
    const Item* item = (*_thumbnailList)[id];
    if (!item)
        return;
    _zoomEffect.reset();
    _zoomEffect = std::make_unique<ZoomEffect>(
        ZoomEffect::Mode::Zoom, *item, _zoomBounds, nullptr, [this] { OnThumbnailZoomEnd(); }, pictures);
}

// Unlike a tap on a big picture, this leaves the strip where it stands and raises no event.
void PhotoCarousel::ZoomOut(int id) {
    if (!_bigPicList || !_thumbnailList)
        return;
    const Item* item = (*_thumbnailList)[id];
    if (!item)
        return;
    _zoomEffect.reset();
    _zoomEffect = std::make_unique<ZoomEffect>(
        ZoomEffect::Mode::Unzoom, *item, _zoomBounds, [this] { _bigPicList.reset(); }, [this] { _zoomEffect.reset(); },
        pictures);
}

void PhotoCarousel::UpdateOrigin() {
    if (_thumbnailList)
        _thumbnailList->SetOrigin(Object().Position());
}

void PhotoCarousel::Fade(float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // An unchanged value is skipped, so a caller may pass its fade every frame without touching
    // the materials.
    if (_thumbnailList && alpha != _fadeAlpha) {
        _fadeAlpha = alpha;
        _thumbnailList->FadeItems(alpha);
    }
}

void PhotoCarousel::OnThumbnailClick(int id) {
    // Raised for each tap, even one that opens nothing. The state is checked afterwards, so a
    // listener may change it.
    Clicked.Raise();
    if (_bigPicList || _zoomEffect || !_thumbnailList)
        return;
    const Item* item = (*_thumbnailList)[id];
    if (!item)
        return;
    _zoomEffect = std::make_unique<ZoomEffect>(
        ZoomEffect::Mode::Zoom, *item, _zoomBounds, nullptr, [this] { OnThumbnailZoomEnd(); }, pictures);
}

void PhotoCarousel::OnThumbnailZoomEnd() {
    // Runs inside the zoom's own Advance, which calls a local copy of the handler, so the effect
    // can be destroyed here.
    OpenBigPictures(_thumbnailList ? _thumbnailList->selected() : 0);
    _zoomEffect.reset();
}

void PhotoCarousel::OpenBigPictures(int at) {
    // A zoom outlives DropAllPhotos, so its end may come when no strip is left.
    if (!_thumbnailList)
        return;
    _bigPicList = std::make_unique<BigPicList>(
        *_photos, Object(), Object().Position(), at, [this](int id) { OnBigPicClick(id); },
        [this](int id) {
            // Keeps the strip's selection in step with the page on the screen.
            if (_thumbnailList)
                _thumbnailList->setSelected(id);
        },
        pictures);
}

void PhotoCarousel::OnBigPicClick(int id) {
    if (_zoomEffect || !_thumbnailList)
        return;
    // Brings the thumbnail to the strip's centre first, because the zoom copies its bounds when it
    // is built.
    _thumbnailList->PlaceItemsAt(id);
    const Item* item = (*_thumbnailList)[id];
    if (!item)
        return;
    // The big pictures go at the zoom's first step: they lie nearer the camera than its copy and
    // would cover it.
    _zoomEffect = std::make_unique<ZoomEffect>(
        ZoomEffect::Mode::Unzoom, *item, _zoomBounds, [this] { _bigPicList.reset(); },
        [this] {
            // Cleared before the event, so a listener finds no zoom running and may start one.
            _zoomEffect.reset();
            BigPicClicked.Raise();
        },
        pictures);
}

TexturePtr PhotoCarousel::CassiniPictureLoaded(const std::string& path, int id) {
    Log::Info("BigPicList:CassiniPictureLoaded {}", path);
    // Works for a carousel whose object is named "PhotoCarousel", as Attach names it, because the
    // items' names start with their parent's.
    SceneObject* big = Object().Find(fmt::format("PhotoCarouselBigPic{}", id));
    auto* item = big ? big->GetComponent<PhotoCarouselItem>() : nullptr;
    if (!item || !item->material)
        return nullptr;
    Log::Info("PhotoCarouselBigPic{} found", id);
    // Starts opaque black until the host fills it. The material holds it like any other picture,
    // so Load frees it when the item is no longer wanted.
    TexturePtr texture = Texture::Create(Image::Filled(1024, 1024, {0, 0, 0, 255}));
    item->material->SetMainTexture(texture);
    return texture;
}

void MakePhotoCarouselParts() {
    // These are the services that DummyTexture, StripMask and TitleTemplateHolder::title look up
    // by type.
    Engine::Application::Make<SharedTextures>();
    Engine::Application::Make<Found>();
}

} // namespace Orvane::Skyloom::Movies
