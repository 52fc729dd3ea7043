/*
 * Keeps a scroll position, counted in items, and lays out the items near it along the subclass's
 * curve. OnMove and OnSlide turn the finger's way into items through NearestProgress, and GlideTo
 * picks the speed whose decay ends on a target. Update computes the glide from the saved release
 * state, so code outside it that changes position or speed must finish with SaveReleaseState.
 * OnLayout then removes, makes and places the items.
 */
#include "ui/lists/curve_roll.h"

#include "engine/scene/time.h"
#include "ui/mouse_manager.h"

namespace Orvane::Interface {
namespace {

using namespace Engine;

/// The rate, a second, at which a glide slows.
constexpr float FRICTION = 5;
// A longer frame advances the glide by this much only, so after a hitch it runs late instead of
// jumping.
constexpr float MAX_STEP_SECONDS = 0.025f;
/// Points a second.
constexpr float REST_SPEED = 0.5f;
constexpr int SEARCH_LEVELS = 5;

} // namespace

Vector2 CurveRoll::ScreenPointAt(float progress) const {
    return ScreenRect().Position() + CurveOffset(progress) * PixelScale();
}

float CurveRoll::NearestProgress(Vector2 pos) const {
    float best = 0.5f, bestDistance = Mathf::INFINITE, step = 1;
    // Each level tries 21 points around the best one so far, at a tenth of the step before. The
    // first spans -0.5 to 1.5. For a size of magnitude 300 the steps are 0.1, 0.01 and 0.001; the
    // next level is skipped, since 300 * 0.001 is below a pixel.
    for (int level = 0; level < SEARCH_LEVELS && (level == 0 || size.Magnitude() * step >= 1); ++level) {
        step /= 10;
        const float centre = best;
        for (int i = -10; i <= 10; ++i) {
            const float progress = Mathf::Clamp(centre + float(i) * step, -0.5f, 1.5f);
            if (const float distance = (ScreenPointAt(progress) - pos).SqrMagnitude(); distance < bestDistance) {
                bestDistance = distance;
                best = progress;
            }
        }
    }
    return best;
}

float CurveRoll::DistanceToCurve(Vector2 pos) const {
    const float progress = NearestProgress(pos);
    // Half the diagonal of the item serves as its radius, so a point inside that circle gives a
    // negative distance.
    return Vector2::Distance(ScreenPointAt(progress), pos) - CurveSize(progress).Magnitude() * PixelScale() / 2;
}

bool CurveRoll::HitTest(Vector2 pos) const {
    const float margin = ColliderMargin * PixelScale();
    return InRect(position, size + Vector2{margin, margin}, pos) && DistanceToCurve(pos) < margin;
}

float CurveRoll::ItemsDragged(Vector2 pos, Vector2 deltaPos) const {
    // Moving towards the end of the curve brings back earlier items: from progress 0.5 to 0.7 with
    // five visible gives -1.
    return (NearestProgress(pos - deltaPos) - NearestProgress(pos)) * float(VisibleCount);
}

void CurveRoll::OnMove(Vector2 pos, Vector2 deltaPos) {
    const float items = ItemsDragged(pos, deltaPos);
    _scrollPosition += items;
    // A frame without movement keeps the last speed, so a short pause in the finger's reports
    // doesn't cancel the fling.
    if (items != 0 && Time::DeltaTime() != 0)
        _scrollSpeed = items / Time::DeltaTime();
    SaveReleaseState();
}

void CurveRoll::OnSlide(Vector2 pos, Vector2 deltaPos, float deltaTime) {
    if (const float items = ItemsDragged(pos, deltaPos); items != 0 && deltaTime != 0)
        _scrollSpeed = items / deltaTime;
    GlideTo(TargetPos());
}

void CurveRoll::OnClick(Vector2 pos) {
    std::optional<int> nearest;
    float least = Mathf::INFINITE;
    for (const auto& [index, item] : _visibleItems) {
        // An empty handle gets the present least distance, which is not below itself, so it is
        // never chosen.
        if (const float distance = item ? Vector2::Distance(item->ScreenRect().Center(), pos) : least;
            distance < least) {
            least = distance;
            nearest = index;
        }
    }
    if (nearest)
        OnItemClick(*nearest);
}

float CurveRoll::TargetPos() const {
    // A speed that decays at FRICTION covers speed / FRICTION in all. From 2.3 at 4 items a second
    // the way is 0.8, and 3.1 rounds to item 3.
    return std::floor(_scrollPosition + _scrollSpeed / FRICTION + 0.5f);
}

void CurveRoll::SaveReleaseState() {
    _releasePosition = _scrollPosition;
    _releaseSpeed = _scrollSpeed;
    _scrollTime = 0;
}

void CurveRoll::GlideTo(float target) {
    // From 2.3 to item 3 the speed becomes 0.7 * 5 = 3.5, replacing that of the finger.
    _scrollSpeed = (target - _scrollPosition) * FRICTION;
    SaveReleaseState();
}

void CurveRoll::ScrollToItem(int index, bool animated) {
    if (!animated)
        _scrollPosition = float(index);
    GlideTo(float(index));
}

void CurveRoll::StopScrolling() {
    // With the speed at zero first, TargetPos just rounds the present position.
    _scrollSpeed = 0;
    ScrollToItem(Mathf::ToInt(TargetPos()), false);
}

Control* CurveRoll::GetItem(int index) const {
    const auto found = _visibleItems.find(index);
    return found == _visibleItems.end() ? nullptr : found->second.Get();
}

void CurveRoll::Remove(int index) {
    Control* item = GetItem(index);
    // The entry goes before the hook is asked, so GetItem no longer finds the item from there.
    _visibleItems.erase(index);
    if (item && WillItemDestroy(*item, index))
        item->Object().Destroy();
}

void CurveRoll::ResetContent() {
    while (!_visibleItems.empty())
        Remove(_visibleItems.begin()->first);
}

void CurveRoll::OnLayout() {
    // With five visible, position 2 shows items 2 to 6, and 2.3 shows 2 to 7, as one is leaving
    // while another enters.
    const int first = Mathf::FloorToInt(_scrollPosition), last = Mathf::CeilToInt(_scrollPosition) + VisibleCount - 1;
    while (!_visibleItems.empty() && _visibleItems.begin()->first < first)
        Remove(_visibleItems.begin()->first);
    while (!_visibleItems.empty() && _visibleItems.rbegin()->first > last)
        Remove(_visibleItems.rbegin()->first);
    for (int index = first; index <= last && VisibleCount > 0; ++index) {
        if (!_visibleItems.contains(index)) {
            // A null from CreateItem is stored too, so it isn't asked for again until the index
            // has left the range.
            if (Control* created = _visibleItems[index] = CreateItem(index)) {
                created->Object().SetParent(&Object(), Keep::Local);
                created->Object().SetLayerRecursively(Object().Layer());
            }
        }
        Control* item = GetItem(index);
        if (!item)
            continue;
        // The half puts an item in the middle of its slot: at position 2 with five visible, item 2
        // gets 0.1 and item 6 gets 0.9.
        const float progress = (float(index) + 0.5f - _scrollPosition) / float(VisibleCount);
        item->Anchor = {MIN_SIDE, MIN_SIDE};
        item->DesignSize = CurveSize(progress);
        item->BorderMin = CurveOffset(progress) - item->GetExpectedSize(*this, true) / 2;
        if (auto* listener = dynamic_cast<ICurveRollItem*>(item))
            listener->VisualProgressDidChanged(progress);
    }
}

void CurveRoll::Update() {
    if (!_scrollTime || MouseManager::ScrolledControl() == this)
        return;
    *_scrollTime += std::min(Time::DeltaTime(), MAX_STEP_SECONDS);
    _scrollSpeed = _releaseSpeed * std::exp(-FRICTION * *_scrollTime);
    const float extent = std::max(1.0f, (size.x + size.y) / PixelScale());
    // Speed over VisibleCount is the share of the curve passed in a second, and the extent turns
    // it into points. With 600 points and five items the roll rests below about 0.0042 items a
    // second.
    const bool rests = std::abs(_scrollSpeed) * extent < REST_SPEED * float(VisibleCount);
    if (rests) {
        _scrollSpeed = 0;
        _scrollTime.reset();
    }
    // This is the way covered while the speed fell to its present value. At rest the speed is
    // already zero, so the whole way counts and the glide ends on its target.
    _scrollPosition = _releasePosition + (_releaseSpeed - _scrollSpeed) / FRICTION;
    // Removes the rounding error: at 2.9999 the layout would still hold item 2 and one item too
    // many.
    if (rests && Mathf::Approximately(_scrollPosition + 1, TargetPos() + 1))
        _scrollPosition = TargetPos();
}

} // namespace Orvane::Interface
