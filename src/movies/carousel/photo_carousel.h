/// The mission movie's photo browser: a vertical strip of thumbnails that drifts slowly upward like a film credit and
/// can be dragged and flung, with inertia and a rubber-band edge. A tap on a thumbnail zooms a copy of it to full
/// screen and opens a horizontal, page-by-page list of big pictures; a tap on a big picture zooms back into its
/// thumbnail. Pictures are loaded only for the items on screen and their neighbours, and freed when they leave.
///
/// Positions are screen pixels: the carousel's camera shows one unit per pixel, with the origin at the screen's
/// bottom-left corner and y up. Main thread only; the motion advances in fixed steps of FIXED_STEP seconds.
#pragma once

#include "engine/base/event.h"
#include "engine/base/geometry.h"
#include "engine/graphics/assets.h"
#include "engine/graphics/camera.h"
#include "engine/scene/component.h"
#include "ui/control.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Orvane::Skyloom::Movies {

/// The photos a carousel shows: paths of packaged pictures without their extension.
class PhotoList {
public:
    class Photo {
    public:
        Photo(std::string thumbnail, std::string picture, std::string title)
            : _thumbnail(std::move(thumbnail)), _picture(std::move(picture)), _title(std::move(title)) {}
        const std::string& thumbnail() const { return _thumbnail; }
        const std::string& picture() const { return _picture; }
        const std::string& title() const { return _title; }

    private:
        std::string _thumbnail, _picture, _title;
    };

    PhotoList() = default;
    /// `path` is put before every name added.
    explicit PhotoList(std::string path) : _path(std::move(path)) {}

    void Add(std::string_view thumbnail, std::string_view picture, std::string_view title);
    bool empty() const { return _photos.empty(); }
    int count() const { return int(_photos.size()); }
    const std::vector<Photo>& photos() const { return _photos; }

private:
    std::vector<Photo> _photos;
    std::optional<std::string> _path;
};

/// Where the carousel's pictures come from; the packaged textures unless a scene or a test gives others.
struct PictureSource {
    /// The picture at a path without extension; null when there is none.
    std::function<Engine::TexturePtr(const std::string& path)> load;
    /// Whether a whole file name exists.
    std::function<bool(const std::string& file)> exists;
    static PictureSource Packaged();
};

/// The four input handlers of one list, handed to each of its items.
struct Redirect {
    std::function<void(Engine::Vector2 pos, Engine::Vector2 deltaPos)> OnMove;
    std::function<void(Engine::Vector2 deltaPos, float deltaTime)> OnSlide;
    std::function<void(int id, Engine::Vector2 pos)> OnBegin;
    std::function<void(int id)> OnEnd;
};

/// Makes captions for photos from the movie's title template.
class TitleTemplateHolder {
public:
    /// The template's words set to `text`, its block `size` points, under `parent`; null when there is no template.
    static Engine::SceneObject* title(Engine::SceneObject& parent, std::string_view text, Engine::Vector2 size);
};

/// The control on each item's object: its quad, and the forwarding of the touches on it to its list.
class PhotoCarouselItem final : public Interface::Control {
public:
    Redirect redirect;
    /// The item's index in its list.
    int Id = 0;
    Engine::MaterialPtr material;
    /// Pixels.
    float xy_width = 0, xy_height = 0;

    /// Builds the quad once the material has a main texture.
    void UpdateMesh();
    void Drop();

    bool HitTest(Engine::Vector2 pos) const override;
    void OnBegin(Engine::Vector2 pos) override;
    void OnEnd() override;
    void OnMove(Engine::Vector2 pos, Engine::Vector2 deltaPos) override;
    void OnSlide(Engine::Vector2 pos, Engine::Vector2 deltaPos, float deltaTime) override;

private:
    void OnCreate() override;
    void CreateMesh();
    bool _hasMesh = false;
};

class PhotoCarousel final : public Engine::Component {
public:
    /// Pixels a second the strip drifts upward.
    static constexpr float SCROLL_SPEED = 40;
    static constexpr float MAX_SCROLL_SPEED = 1750;
    /// Below this speed motion stops.
    static constexpr float MIN_SCROLL_SPEED = 0.1f;
    /// Pixels a second per second a fling slows down.
    static constexpr float DECELERATION_FACTOR = 1200;
    /// Per second, times the overshoot, of the return from past a limit.
    static constexpr float RUBBER_FACTOR = 30;
    /// Progress of a zoom per second: one lasts about 0.2 s.
    static constexpr float ZOOM_SPEED = 5;
    /// Seconds of one step of the motion, which is independent of the frame rate.
    static constexpr float FIXED_STEP = 0.02f;
    /// The fade-mask property of the thumbnails' material.
    static constexpr const char* alphaTexture = "_Dissolve"; // NOLINT(readability-identifier-naming): as in the shader
    /// Width to height of a big picture.
    static constexpr float aspect = 4.0f / 3; // NOLINT(readability-identifier-naming): the movies' own name

    /// Pixels; a scene may change them before it sets Photos.
    /// A step under a pixel lays out no strip.
    int ThumbWidth = 180, ThumbHeight = 120, ThumbStep = 120;

    /// A thumbnail was tapped.
    Engine::Event<> Clicked;
    /// The zoom back from a tapped big picture has ended.
    Engine::Event<> BigPicClicked;

    /// The pictures; set it before Photos.
    PictureSource pictures = PictureSource::Packaged();
    /// The camera that shows the carousel, kept at one unit per pixel with the origin at the screen's bottom-left
    /// corner; none for a scene that has its own.
    Engine::Handle<Engine::Camera> camera;
    /// Pixels between the strip and the screen's right edge, as Attach places it.
    static constexpr float MARGIN = 24;
    /// The carousel's camera draws over the movie's cameras and under the interface's: the texts and the overlay.
    static constexpr float CAMERA_DEPTH = 30;
    /// The layer its camera draws: one that neither the scenes nor the interface use.
    static constexpr int LAYER = 14;
    /// Units from the camera to the carousel.
    static constexpr float CAMERA_DISTANCE = 50;

    /// Places a carousel at "photos/PhotoCarousel" below the player, with a camera of its own that shows one unit per
    /// pixel, drawing the layer `layer` over the movie.
    static PhotoCarousel& Attach(Engine::SceneObject& player, int layer = LAYER);

    const PhotoList& Photos() const { return *_photos; }
    /// Drops what is shown, then shows these photos; null leaves an empty list.
    void SetPhotos(std::shared_ptr<const PhotoList> photos);
    void DropAllPhotos();
    /// Glides the big pictures, when they are open, to this photo.
    void SetSelected(int id);
    void SetAutoscroll(bool autoscroll);
    /// Zooms thumbnail `id` to full screen; the big pictures then open at the strip's selection.
    void ZoomIn(int id);
    /// Zooms from full screen back into thumbnail `id`.
    void ZoomOut(int id);
    /// Moves the strip to the carousel's own position.
    void UpdateOrigin();
    /// 0 to 1: the opacity of every thumbnail.
    void Fade(float alpha);

    static float VPwidth();
    static float VPheight();
    /// Pixels of a big picture and of the zoom's full-screen end: the screen's width at 4:3, or its height on a
    /// screen wider than that, so that the whole picture is seen. The pages stay a screen's width apart.
    static Engine::Vector2 BigPictureSize();
    /// For a host application that supplies the big pictures: a 1024 x 1024 RGB texture set on this carousel's big
    /// picture `id`, for the host to fill; null when there is none.
    Engine::TexturePtr CassiniPictureLoaded(const std::string& path, int id);

    // What the state is, for the scene and for tests.
    class ThumbnailList;
    class BigPicList;
    class ZoomEffect;
    ThumbnailList* Strip() const { return _thumbnailList.get(); }
    BigPicList* BigPictures() const { return _bigPicList.get(); }
    ZoomEffect* Zoom() const { return _zoomEffect.get(); }

    PhotoCarousel();
    ~PhotoCarousel() override;

private:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void FixedStep(float dt);
    void FollowScreen();

    void OnThumbnailClick(int id);
    void OnThumbnailZoomEnd();
    void OnBigPicClick(int id);
    void OpenBigPictures(int at);

    std::unique_ptr<ThumbnailList> _thumbnailList;
    std::unique_ptr<BigPicList> _bigPicList;
    std::unique_ptr<ZoomEffect> _zoomEffect;
    Engine::Bounds _zoomBounds;
    std::shared_ptr<const PhotoList> _photos;
    float _fadeAlpha = -1;
    /// Seconds not yet stepped.
    float _pending = 0;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakePhotoCarouselParts();

} // namespace Orvane::Skyloom::Movies
