/// The parts of a photo carousel: its items, the two lists that hold them and the zoom between them. The carousel owns
/// them all; each list and effect owns the scene objects it makes.
#pragma once

#include "movies/carousel/photo_carousel.h"

namespace Orvane::Skyloom::Movies {

/// Rounds to the nearest whole number, halves to the even neighbour.
float RoundHalfEven(float value);

/// One shared 1 x 1 dark green texture that stands in for a picture that is not loaded.
const Engine::TexturePtr& DummyTexture();

/// The fade mask of the strip: opaque in the middle of the screen, clear towards its top and bottom edges. Sampled at
/// v = 1 - y / H.
const Engine::TexturePtr& StripMask();

class Item;

class MaterialProvider {
public:
    virtual ~MaterialProvider() = default;
    /// A new material for one item.
    virtual Engine::MaterialPtr material() const = 0;
    /// Makes the fade follow the item's screen coordinate along its list.
    virtual void adjustAlphaTexture(Item& item, float coord) const = 0;
};

/// The big pictures and the zoom copy: no fade.
class OpaqueMaterialProvider final : public MaterialProvider {
public:
    Engine::MaterialPtr material() const override;
    void adjustAlphaTexture(Item&, float) const override {}
};

/// The thumbnails: faded by their height on the screen, so that the strip melts into the dark at both ends.
class SemitransparentMaterialProvider final : public MaterialProvider {
public:
    explicit SemitransparentMaterialProvider(float step) : _step(step) {}
    Engine::MaterialPtr material() const override;
    void adjustAlphaTexture(Item& item, float coord) const override;

private:
    float _step;
};

/// One picture on screen.
class Item {
public:
    Item(Engine::MaterialPtr material, const PhotoList::Photo& photo, bool thumb, Engine::SceneObject& parent,
         const std::string& groupName, int id, Engine::Vector2 size, const Redirect& redirect,
         const PictureSource& pictures);

    /// Draws the picture at this size within the item's bounds.
    void SetPictureSize(Engine::Vector2 size);
    /// Loads or frees the picture; nothing when it is already so.
    void Load(bool wanted);
    /// Destroys the picture, the material and the object at once.
    void Drop();

    const std::string& path() const { return _thumb ? _photo.thumbnail() : _photo.picture(); }
    const std::string& bigPicPath() const { return _photo.picture(); }
    Engine::Bounds bounds() const;
    Engine::SceneObject* go() const { return _go.Get(); }
    int id() const;
    Engine::Vector3 position() const { return _pos; }
    /// Stored as given; the object sits on the nearest whole pixels.
    void SetPosition(Engine::Vector3 position);
    bool loaded() const { return _load; }
    const Engine::MaterialPtr& material() const { return _material; }

private:
    Engine::Handle<Engine::SceneObject> _go;
    PhotoList::Photo _photo;
    bool _thumb;
    bool _load = false;
    Engine::Vector3 _pos;
    Engine::Handle<PhotoCarouselItem> _pci;
    Engine::MaterialPtr _material;
    Engine::Vector2 _size;
    const PictureSource& _pictures;
};

class ItemList {
public:
    enum class Direction { Horz = 0, Vert = 1 };

    virtual ~ItemList();
    ItemList(const ItemList&) = delete;
    ItemList& operator=(const ItemList&) = delete;

    virtual void OnMove(Engine::Vector2 /*pos*/, Engine::Vector2 /*deltaPos*/) {}
    virtual void OnSlide(Engine::Vector2 /*deltaPos*/, float /*deltaTime*/) {}
    virtual void OnBegin(int /*id*/, Engine::Vector2 /*pos*/) {}
    virtual void OnEnd(int /*id*/) {}
    /// The work of one fixed step of `dt` seconds.
    virtual void Advance(float /*dt*/) {}

    void PlaceItemsAt(int at);
    void MoveItems(float delta);
    void FadeItems(float alpha);
    /// How far the list has been pulled past its limits, negative past the upper one; 0 inside.
    float OutOfBounds() const;
    float ItemOutOfBounds(int id) const;
    Engine::Vector3 ItemPosition(int id, int at) const;
    float UpperOfItem(int id) const;
    float LowerOfItem(int id) const;
    float upper() const;
    float lower() const;
    bool isUpperPosition() const;
    bool ItemVisible(int id) const;
    void LoadAndUnloadItems();
    /// Null, with the index logged, outside the list.
    Item* operator[](int index);
    int count() const { return int(_items.size()); }
    int step() const { return _step; }
    int upperLimit() const { return _upperLimit; }
    int lowerLimit() const { return _lowerLimit; }
    Engine::Vector3 origin() const { return _origin; }
    /// Places the items again at the list's own starting item.
    void SetOrigin(Engine::Vector3 origin);
    void Drop();

protected:
    ItemList(Direction dir, const PhotoList& photos, bool thumb, std::unique_ptr<MaterialProvider> prov,
             Engine::SceneObject& parent, const std::string& groupName, Engine::Vector2 size, Engine::Vector3 origin,
             int step, int at, const PictureSource& pictures);

    std::vector<std::unique_ptr<Item>> _items;
    int _step;
    int _upperLimit = 0, _lowerLimit = 0;
    std::unique_ptr<MaterialProvider> _prov;
    Direction _dir;
    Engine::Vector3 _origin;
    int _at;
};

/// The vertical strip of thumbnails.
class PhotoCarousel::ThumbnailList final : public ItemList {
public:
    ThumbnailList(const PhotoList& photos, Engine::SceneObject& parent, Engine::Vector2 size, Engine::Vector3 origin,
                  int step, std::function<void(int)> onEnd, const PictureSource& pictures);

    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 deltaPos, float deltaTime) override;
    void OnBegin(int id, Engine::Vector2 pos) override;
    void OnEnd(int id) override;
    void Advance(float dt) override;

    int selected() const { return _selected; }
    void setSelected(int id) { _selected = id; }
    void setAutoscroll(bool on) { _autoscroll = on; }
    /// Pixels a second, up positive.
    float speed() const { return _speed; }

private:
    float _delta = 0, _speed = 0;
    bool _underManualControl = false;
    int _selected = 0;
    bool _autoscroll = true;
    std::function<void(int)> _onEnd;
};

/// The big pictures, a page each, side by side.
class PhotoCarousel::BigPicList final : public ItemList {
public:
    BigPicList(const PhotoList& photos, Engine::SceneObject& parent, Engine::Vector3 z, int at,
               std::function<void(int)> onEnd, std::function<void(int)> onSelectionChanged,
               const PictureSource& pictures);

    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 deltaPos, float deltaTime) override;
    void OnBegin(int id, Engine::Vector2 pos) override;
    void OnEnd(int id) override;
    void Advance(float dt) override;

    /// The picture on the screen once the pictures rest: the one they opened at, then the one paged or glided to.
    int selected() const { return _selected; }
    /// Also glides the pictures to it.
    void setSelected(int id) {
        _selected = id;
        _autoscroll = true;
    }
    /// How far past the page boundary the pictures settle on.
    float SnapOffset() const;

private:
    void UpdateSelectionChange();

    float _delta = 0, _speed = 0;
    bool _underManualControl = false;
    float _snapThreshold;
    bool _autoscroll = false;
    int _selected = 0;
    std::function<void(int)> _onEnd, _onSelectionChanged;
    int _tmpSel = -1;
};

/// A copy of a thumbnail that grows to full screen, or shrinks back into it.
class PhotoCarousel::ZoomEffect {
public:
    enum class Mode { Zoom = 0, Unzoom = 1 };

    ZoomEffect(Mode mode, const Item& source, Engine::Bounds fullScreen, std::function<void()> onStart,
               std::function<void()> onEnd, const PictureSource& pictures);
    ~ZoomEffect();
    ZoomEffect(const ZoomEffect&) = delete;
    ZoomEffect& operator=(const ZoomEffect&) = delete;

    void Advance(float dt);
    void Drop();
    Engine::SceneObject* go() const { return _go.Get(); }
    float progress() const { return _t; }
    bool running() const { return _animate; }

private:
    Engine::Handle<Engine::SceneObject> _go;
    Engine::MaterialPtr _material;
    bool _animate = true;
    float _t = 0;
    Mode _mode;
    Engine::Bounds _org, _alt;
    std::function<void()> _onStart, _onEnd;
};

} // namespace Orvane::Skyloom::Movies
