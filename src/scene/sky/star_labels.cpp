/*
 * Each update turns the camera's zoom speed into an opacity shared by the captions, lets each
 * caption grow or give way by the room it has, and then places the captions on the screen. What is
 * drawn is the product of the two, _alpha and shown. Thin runs before Place, so it judges by the
 * inView flags and screen points of the previous update.
 */
#include "scene/sky/star_labels.h"

#include "core/utils/pixel_scale.h"
#include "engine/host/screen.h"
#include "engine/scene/time.h"
#include "scene/bodies/building/star_info.h"
#include "scene/bodies/planet.h"
#include "scene/core/camera/camera_extensions.h"

#include <algorithm>
#include <numeric>

using namespace Engine;

namespace Orvane::Skyloom {
namespace {

/// The logarithms of the camera distances between which there are captions.
constexpr float NEAREST = 16.54f, FARTHEST = 40;
/// Rates of change of that logarithm: above the first the captions fade out, below the second they fade in.
constexpr float ZOOMING = 0.8f, AT_REST = 0.05f;
/// Opacity per second.
constexpr float FADE_OUT_RATE = 4, FADE_IN_RATE = 2, GIVE_WAY_RATE = 3;
/// Two stars crowd each other when they are closer than this share of the camera's distance.
constexpr float VISIBILITY_RADIUS = 0.12f;
/// Points.
constexpr float FONT_SIZE = 13, CAPTION_DROP = 8;
constexpr Color CAPTION_COLOR{0.72f, 0.83f, 1, 0.9f};

} // namespace

// Captions are made in the order of StarInfo::All(), so one index serves for both, as in HitTest's
// answer.
void StarLabels::OnCreate() {
    const TextStyle style{.fontSize = Mathf::RoundToInt(FONT_SIZE * Utils::PixelScale(1)), .letterSpacing = 0.02f};
    for (const StarInfo& star : StarInfo::All())
        _labels.push_back(
            {&Object().AddChild(star.StarTag).AddComponent<TextMesh>(star.Title(), style, TextAnchor::UpperCenter)});
    _sortedStars.resize(_labels.size());
    std::iota(_sortedStars.begin(), _sortedStars.end(), 0);
}

void StarLabels::UpdateFix(const Camera& mainCamera, const Planet& selected, Vector3 sunPosition) {
    const Vector3 camera = mainCamera.Object().Position();
    const float distance = std::max(camera.Magnitude(), 1.0f);
    const float logDistance = std::log(distance);
    // NEAREST is a distance of about 15 million units. When the camera comes closer, _anyInView is
    // still true, so one more pass runs in which Place hides the captions; later updates then stop
    // here.
    if (!_anyInView && logDistance < NEAREST)
        return;
    FadeWithZoom(logDistance);
    // Sorted at 1000, the list stands until the distance leaves 990 to 1010. The initial 0 makes
    // the first pass sort.
    if (std::abs(distance - _sortedAtDistance) > 0.01f * _sortedAtDistance) {
        _sortedAtDistance = distance;
        SortStars(camera - sunPosition);
    }
    const int reference = selected.IsStar() ? selected.StarIndex() : 0;
    Thin(reference, Vector3::Distance(camera, selected.LastPosition()));
    Place(mainCamera, reference, sunPosition, logDistance > NEAREST && logDistance < FARTHEST);
}

// Between the rates 0.05 and 0.8 the opacity holds, so it does not flicker around a single
// threshold. A full fade takes 0.25 seconds out and 0.5 seconds in.
void StarLabels::FadeWithZoom(float logDistance) {
    const float seconds = Time::DeltaTime();
    const float change = std::abs(logDistance - std::exchange(_lastLogDistance, logDistance));
    if (InterfaceAlpha != 1)
        _alpha = InterfaceAlpha;
    else if (change > ZOOMING * seconds)
        _alpha = Mathf::MoveTowards(_alpha, 0, FADE_OUT_RATE * seconds);
    else if (change <= AT_REST * seconds)
        _alpha = Mathf::MoveTowards(_alpha, 1, FADE_IN_RATE * seconds);
}

// The inView flag ignores opacity, since Thin needs it to bring a hidden caption back. With _alpha
// 0.5 and shown 0.5, the colour's own 0.9 becomes 0.225.
void StarLabels::Place(const Camera& mainCamera, int reference, Vector3 sunPosition, bool inRange) {
    _anyInView = false;
    for (int i = 0; i < NumLabels(); ++i) {
        StarLabel& label = _labels[i];
        const Vector3 onScreen = mainCamera.WorldToScreenPoint(StarInfo::All()[i].Position + sunPosition);
        // Star 0 is the Sun, which has a marker of its own.
        label.inView =
            inRange && i != 0 && i != reference && onScreen.z > 0 && mainCamera.PixelRect().Contains(onScreen.XY());
        label.screenPosition = onScreen.XY();
        _anyInView |= label.inView;

        const float alpha = label.inView ? _alpha * label.shown : 0;
        label.text->Object().SetActive(alpha > 0);
        if (alpha > 0) {
            const Vector2 centred = CameraExtensions::ScreenToScreenCenteredPoint(mainCamera, onScreen.XY());
            label.text->Object().SetLocalPosition({centred.x, centred.y - CAPTION_DROP * Utils::PixelScale(1), 1});
            label.text->SetColor(CAPTION_COLOR.WithAlpha(CAPTION_COLOR.a * alpha));
        }
    }
}

void StarLabels::SortStars(Vector3 cameraFromSun) {
    const std::vector<StarInfo>& stars = StarInfo::All();
    // The index breaks ties, as this sort is not stable.
    std::ranges::sort(_sortedStars, {},
                      [&](int i) { return std::pair(Vector3::Distance(stars[i].Position, cameraFromSun), i); });
}

// Goes from the nearest star outwards, because HasRoom reads the shown values of nearer stars,
// which this pass has already moved.
void StarLabels::Thin(int reference, float viewDistance) {
    for (std::size_t rank = 0; rank < _sortedStars.size(); ++rank) {
        StarLabel& label = _labels[_sortedStars[rank]];
        const bool wanted = label.inView && _alpha > 0 && HasRoom(rank, reference, viewDistance);
        label.shown = Mathf::MoveTowards(label.shown, wanted ? 1 : 0, GIVE_WAY_RATE * Time::DeltaTime());
    }
}

bool StarLabels::HasRoom(std::size_t rank, int reference, float viewDistance) const {
    const std::vector<StarInfo>& stars = StarInfo::All();
    const int star = _sortedStars[rank];
    const auto apart = [&](int other) {
        return Vector3::Distance(stars[star].Position, stars[other].Position) / viewDistance;
    };
    // Seen from 100 units away, a star closer than 12 units to the reference, or farther than
    // about 833, gets no caption.
    if (apart(reference) < VISIBILITY_RADIUS || apart(reference) > 1 / VISIBILITY_RADIUS)
        return false;
    const auto area = [this](int index) {
        return Rect::Around(_labels[index].screenPosition, _labels[index].text->Layout().Size());
    };
    // A nearer star within the radius wins even if its own caption is hidden, while overlapping
    // texts count only as long as the nearer one shows.
    return std::ranges::none_of(std::span(_sortedStars).first(rank), [&](int nearer) {
        return apart(nearer) < VISIBILITY_RADIUS || (_labels[nearer].shown > 0 && area(nearer).Overlaps(area(star)));
    });
}

std::optional<int> StarLabels::HitTest(Vector2 screenPosition) const {
    std::optional<int> nearest;
    float nearestDistance = Mathf::INFINITE;
    for (int i = 0; i < NumLabels(); ++i) {
        const StarLabel& label = _labels[i];
        const float distance = Vector2::Distance(label.screenPosition, screenPosition);
        if (label.inView && label.shown > 0 && distance < nearestDistance &&
            Rect::Around(label.screenPosition, Screen::Size() / 4).Contains(screenPosition)) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace Orvane::Skyloom
