/// The scripts of "Movie08", Cassini's journey to Saturn. `CassiniHelper` shows the date and the
/// mission day, and answers the channels of the track timeline: the overview (camera 1) fills the screen between the
/// mission's phases and shrinks into an inset at a top corner during each phase while the close-up (camera 2) takes
/// the screen. `CassiniAuxHelper` switches the planets and the path's segments and fades the faint spheres.
///
/// Both run on the main thread, driven by the player.
#pragma once

#include "astronomy/time/date_time.h"
#include "engine/base/geometry.h"
#include "movies/carousel/photo_carousel.h"
#include "movies/player/form_movie.h"
#include "movies/scripts/movie08_tracks.h"

#include <array>
#include <optional>
#include <span>

namespace Orvane {
class CultureInfo;
class GalaxyModel;
} // namespace Orvane

namespace Orvane::Skyloom::Movies {

class CassiniHelper final : public MovieScript, public AnimateGenericResponder {
public:
    static constexpr int KF_BEGIN = Movie08::KF_BEGIN, KF_LAUNCH_BEGIN = Movie08::KF_LAUNCH_BEGIN,
                         KF_LAUNCH_END = Movie08::KF_LAUNCH_END, KF_VENUS1_BEGIN = Movie08::KF_VENUS1_BEGIN,
                         KF_VENUS1_END = Movie08::KF_VENUS1_END, KF_VENUS2_BEGIN = Movie08::KF_VENUS2_BEGIN,
                         KF_VENUS2_END = Movie08::KF_VENUS2_END, KF_EARTH_BEGIN = Movie08::KF_EARTH_BEGIN,
                         KF_EARTH_END = Movie08::KF_EARTH_END, KF_JUPITER_BEGIN = Movie08::KF_JUPITER_BEGIN,
                         KF_JUPITER_END = Movie08::KF_JUPITER_END, KF_SATURN_BEGIN = Movie08::KF_SATURN_BEGIN,
                         KF_SATURN_END = Movie08::KF_SATURN_END, KF_END = Movie08::KF_END;
    /// Frames by which a span's keys stand inside (or, negative, outside) its phase.
    static constexpr int INSET_CAMERA1 = 30, INSET_PHOTOS_HIDDEN = -25, INSET_PHOTOS_VISIBLE = 50;
    static constexpr float KV_CAMERA1_FULLSCREEN = 0, KV_CAMERA1_LEFT_PIP = 1, KV_CAMERA1_RIGHT_PIP = -1,
                           KV_SOLAR_HIDDEN = 0, KV_SOLAR_LEFT_PIP = 1, KV_SOLAR_RIGHT_PIP = -1, KV_PHOTOS_HIDDEN = 0,
                           KV_PHOTOS_RIGHT = 1, KV_PHOTOS_LEFT = -1;
    // NOLINTNEXTLINE(readability-identifier-naming): the movie's own name for its stage's root
    static constexpr std::string_view root = "movie";
    static constexpr std::string_view PIP_TEMPLATE = "Missions/uiPip1024", TIME_TEMPLATE = "Missions/uiTimeDisplay",
                                      FRAME_TEMPLATE = "Missions/pipFrame";
    /// The still picture's authored size in pixels, and the marker's places on it, one a phase.
    static constexpr float STILL_WIDTH = 360, STILL_HEIGHT = 240;
    static constexpr Engine::Vector2 BLINK_POSITIONS[] = {{248, 217}, {133, 125}, {161, 87},
                                                          {84, 182},  {221, 202}, {332, 74}};
    /// Day 0 of the counter, the launch.
    static constexpr DateTime LAUNCH_DAY{1997, 10, 15};
    /// The fly-by star camera draws between the close-up (below) and the overview (above).
    static constexpr float STAR_CAMERA2_DEPTH = 10;
    /// Powers of ten of the far sky's units that the fly-by star camera starts out at, on channel 4's value 1.
    static constexpr float FLY_IN_DECADES = 14.65f;

    enum class AnimChannel : std::int32_t {
        CameraSwitch = 0,
        StaticSolarNum = 1,
        PhotoShowHide = 2,
        PhotoSet = 3,
        FlyByStarCamera = 4,
        Coda = 5,
    };

    /// A value held from frame `from` to frame `to`.
    struct SPAN {
        int from = 0, to = 0;
        float value = 0;
    };
    /// The phase from `from` to `to`, narrowed by `inset` frames at each end.
    static constexpr SPAN SP(int from, int to, int inset, float value) { return {from + inset, to - inset, value}; }
    /// A key with flat tangents at frame / fps.
    static Engine::Keyframe kf(int frame, float value);
    /// Two keys a span, in order.
    static Engine::AnimationCurve animCurve(std::span<const SPAN> spans);
    static Engine::AnimationCurve animCurve(std::span<const ScriptKey> keys);
    /// lerp(min, max, clamp01(t)²).
    static float SquaredInterp(float min, float max, float t);
    /// The display's two lines for a mission day: the date in the app's language, then "Day" and the number.
    static std::string TimeText(int day);
    /// The culture whose short date the display writes: that of the language the app's texts are in.
    static const CultureInfo& TextsCulture();

    /// Frames a second of the movie clock, from the player's clip.
    static inline float fps = 24;

    void SetUp(FormMovie& player) override;
    void Animate(int channel, float value) override;
    /// The screen's new size in pixels: the full screen and the two inset rectangles follow it.
    void UpdateLayout(int width, int height);
    /// Camera 1's new size in pixels: the shutter covers it.
    void UpdatePiP(int width, int height);
    /// For the carousel's Clicked: pauses a playing movie while the photos are looked at, and remembers that it played.
    void PhotoCarouselClicked();
    /// For the carousel's BigPicClicked: plays on when the movie was playing as the photo was tapped.
    void PhotoCarouselBigPicClicked();
    /// The photo browser at "photos/PhotoCarousel" below the player. The movie gives it no photos, and its taps are
    /// not wired to the two handlers above, so it shows nothing and the movie plays without photos.
    PhotoCarousel* Carousel() const { return _carousel.Get(); }

    /// Pixels, from the bottom left: the screen, the inset at the top right (value 1) under the overlay's close
    /// button, and its mirror at the top left.
    const Engine::Rect& Fullscreen() const { return _fullscreen; }
    const Engine::Rect& Pip1() const { return _pip1; }
    const Engine::Rect& Pip2() const { return _pip2; }
    /// The still picture's size in pixels, a quarter of the window's long side across.
    Engine::Vector2 StillSize() const { return _stillSize; }
    Engine::Vector2 BlinkPosition(std::size_t index) const { return blinkPositions[index]; }
    Interface::SpriteText* TimeDisplay() const { return _timeDisplay.Get(); }
    Interface::Control* PipFrame() const { return _pipFrame.Get(); }
    Engine::SceneObject* Marker() const { return _pipBlink.Get(); }
    bool Coda() const { return _coda; }
    /// The star camera that flies in from beyond the galaxy over the opening, behind the overview.
    Engine::Camera* StarCamera2() const { return _starCamera2.Get(); }
    GalaxyModel* Galaxy() const { return _galaxyModel.Get(); }
    /// The share of the star cloud's opacity that the views' moves leave, and where it is heading.
    float StarsAlphaCoef() const { return _starsAlphaCoef; }
    float TargetStarsAlphaCoef() const { return _targetStarsAlphaCoef; }

private:
    /// After the player has moved the clip and the channels, and before anything is drawn.
    int Priority() const override { return 10; }
    void LateUpdate() override;
    void OnDestroy() override;

    bool isChanged(int channel, float value);
    void animateCameraSwitch(float value);
    void animateStaticSolarNum(float value);
    void animateCoda(float value);
    void animateFlyByStarCamera(float value);
    // The photo channels have no photos to show.
    void animatePhotoShowHide(float /*value*/) {}
    void animatePhotoSet(float /*value*/) {}
    void BuildInset(Engine::SceneObject& self);
    void BuildStarCamera(FormMovie& player);
    void LightCassini(Engine::SceneObject& self);
    void SizeStillPicture(int width, int height);
    /// What the insets keep clear for the close button, in pixels; 0 without one.
    struct Clearance {
        /// From the screen's top.
        float drop = 0;
        /// From the window's side, as far as the button stands in from its own.
        float side = 0;
        bool operator==(const Clearance&) const = default;
    };
    Clearance CloseButtonClearance() const;
    /// Headings stand at the top, between the insets; where the window is too narrow for that, below them.
    void PlaceTitles();
    void UpdateStarBackground();

    Engine::Handle<FormMovie> _formMovie;
    Engine::Handle<PhotoCarousel> _carousel;
    /// Whether the player was playing when a photo was tapped.
    bool _prevPlayerState = false;
    Engine::Handle<Engine::SceneObject> _pipStill, _pipBlink, _shutter, _timeLine;
    Engine::Vector2 _stillSize;
    Engine::Rect _fullscreen, _pip1, _pip2;
    Engine::Handle<Interface::Control> _pipFrame;
    Engine::Handle<Engine::Camera> _camera1, _camera2;
    Engine::Handle<Interface::SpriteText> _timeDisplay;
    Engine::Handle<Engine::Camera> _starCamera2;
    Engine::Handle<GalaxyModel> _galaxyModel;
    float _starsAlphaCoef = 1, _targetStarsAlphaCoef = 1;
    /// The window's size that the layout was made for.
    int _layoutWidth = 0, _layoutHeight = 0;
    /// Where the stage puts the preview of Saturn beside the Jupiter close-up, in a window wider than tall.
    std::optional<Engine::Vector3> _previewWide;
    Clearance _inset;
    /// The ambient light before the movie's, given back when it ends.
    std::optional<Engine::Color> _previousAmbient;
    bool _coda = false;
    // NOLINTNEXTLINE(readability-identifier-naming): the movie's own names, as the still's layout speaks of them
    float oldBBWidth = STILL_WIDTH, oldBBHeight = STILL_HEIGHT;
    /// The last value of each channel; none before the first.
    std::array<std::optional<float>, 6> _animParamCache{};
    // NOLINTNEXTLINE(readability-identifier-naming): the movie's own name
    std::array<Engine::Vector2, std::size(BLINK_POSITIONS)> blinkPositions{};
};

/// Registers the tracks of the planets, the path's segments and the faint spheres when it starts.
class CassiniAuxHelper final : public Engine::Component {
public:
    Engine::Handle<FormMovie> formMovie;

    /// Called by the main script, so that the tracks exist before the player plays.
    void Build(FormMovie& player);

private:
    void Start() override;

    bool _built = false;
};

/// The templates of the inset, its frame and the date display.
void RegisterCassiniTemplates();

} // namespace Orvane::Skyloom::Movies
