/*
 * Shows a long list with controls only for the rows and headers in view. Gestures and the ScrollTo
 * methods lead to GlideTo, which records a start, a time and a target; Glide computes
 * scrollPosition from these, and OnLayout turns it into controls by refreshing the offsets,
 * culling and then placing. ResetContent only marks the offsets stale, so methods that need them
 * before the next layout call EnsureOffsets first. While _releaseTime is set the list is held or
 * gliding; StopScrolling clears it.
 */
#include "ui/lists/list_control.h"

#include "engine/host/screen.h"
#include "engine/scene/layers.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"
#include "ui/mouse_manager.h"

#include <algorithm>

namespace Orvane::Interface {
namespace {

using namespace Engine;

/// A row must be in view by more than this to be made.
constexpr double ROW_TOLERANCE = 0.001;
/// A tap on a list faster than this, in points a second, only stops it.
constexpr double STOPPING_SPEED = 50;
/// A finger that has rested for this many seconds leaves no fling.
constexpr double REST_SECONDS = 0.1;
/// Past an end the content follows the finger by this share, and by less the further it is pulled.
constexpr double RUBBER_BAND = 0.5;
constexpr double POINTS_PER_NOTCH = 120;
/// A glide slows exponentially at this rate a second, and covers its last points at a steady speed.
constexpr double GLIDE_RATE = 4, STEADY_POINTS = 10;

/// The share of a glide's distance that is left after some time; not above zero once it has ended.
double GlideLeft(double distance, double seconds) {
    // For 100 points the exponential part lasts ln(10) / 4 = 0.58 seconds and leaves 10 points,
    // which then go at 40 a second in another 0.25. Share and speed agree where the parts meet.
    // The distance must be above zero, so Glide handles zero itself.
    const double steadyFrom = std::log(distance / STEADY_POINTS) / GLIDE_RATE;
    if (seconds <= steadyFrom)
        return std::exp(-GLIDE_RATE * seconds);
    return STEADY_POINTS / distance * (1 - GLIDE_RATE * (seconds - steadyFrom));
}

/// Each entry leaves the map before its owner is told, so the owner may change the map.
template <class Key>
void RemoveVisible(std::map<Key, Handle<Control>>& visible, const auto& goes, const auto& willDestroy) {
    for (auto entry = visible.begin(); entry != visible.end();) {
        // Key and handle are copied, because erasing destroys the entry while both are still
        // needed.
        const auto [key, control] = *entry;
        if (!goes(key)) {
            ++entry;
            continue;
        }
        visible.erase(entry);
        // Hidden before the hook is asked, so a control that the owner keeps for reuse doesn't
        // stay on the screen.
        if (control)
            control->Object().SetActive(false);
        // The handle is tested again after the call, since the hook may have destroyed the control
        // itself.
        if (control && willDestroy(*control, key) && control)
            control->Object().Destroy();
        // The hook may have changed the map, so the walk resumes by key and not from a stored
        // iterator.
        entry = visible.upper_bound(key);
    }
}

} // namespace

float ListControl::InsetedSize() const {
    // The size is in pixels and the insets are in points: 600 pixels at scale 2 with insets of 10
    // and 20 leave 270.
    return Along(size) / PixelScale() - minInset - maxInset;
}

double ListControl::MaxPos() const {
    // Content shorter than the view gives 0, which makes ClampPos hold the list at its start.
    return std::max(0.0, TotalSpace() - InsetedSize());
}

double ListControl::ClampPos(double pos) const {
    return std::clamp(pos, 0.0, MaxPos());
}

float ListControl::HeaderPos(int section) const {
    const ListOffsets::Extent header = _offsets.Header(section);
    // A header moves with its section until it reaches the start of the view, and stays there at
    // 0.
    const double stuck = std::max(0.0, header.offset - scrollPosition);
    if (section + 1 == _offsets.SectionCount())
        return float(stuck);
    // The next header pushes this one out. With a space of 30, the next header at 200 and the
    // position at 180, the result is 200 - 180 - 30 = -10.
    return float(std::min(stuck, _offsets.Header(section + 1).offset - scrollPosition - header.space));
}

Control* ListControl::GetItem(int section, int index) const {
    const auto found = _visibleItems.find({section, index});
    return found == _visibleItems.end() ? nullptr : found->second.Get();
}

ListIndex ListControl::FirstVisibleItem() const {
    return _visibleItems.empty() ? ListIndex{} : _visibleItems.begin()->first;
}

void ListControl::UpdateVisibleItems(const std::function<void(Control&, ListIndex)>& action) const {
    // The walk goes over a copy of the map, so the action may reset the list.
    for (const auto& [item, control] : std::map(_visibleItems))
        if (control)
            action(*control, item);
}

void ListControl::CalculateOffsets() {
    _offsets.Clear();
    for (int section = 0, sections = SectionCount(); section < sections; ++section) {
        _offsets.AddSection(GetHeaderSpace(section));
        for (int index = 0, items = ItemCount(section); index < items; ++index)
            _offsets.AddItem(GetItemSpace(section, index));
    }
    // An empty list keeps asking, so that its first content needs no announcement.
    _offsetsValid = _offsets.Total() > 0;
}

void ListControl::EnsureOffsets() {
    if (_offsetsValid)
        return;
    // The first visible row is the anchor, and its old extent must be read before CalculateOffsets
    // clears it.
    const ListIndex first = FirstVisibleItem();
    const auto before = !_visibleItems.empty() && _offsets.Has(first) ? _offsets.Item(first) : ListOffsets::Extent{};
    CalculateOffsets();
    if (before.space <= 0 || !_offsets.Has(first))
        return;
    const ListOffsets::Extent after = _offsets.Item(first);
    const double past = scrollPosition - before.offset;
    // Keeps the anchor where it is on the screen. If a row at 500 with space 100 moves to 620 with
    // space 200, position 550 was halfway through it; the shift is 620 + 100 - 550 = 170, and 720
    // is halfway again.
    const double shift = after.offset + (past > 0 ? past / before.space * after.space : past) - scrollPosition;
    scrollPosition += shift;
    // Start and target move along, so a running glide keeps its remaining way.
    _releasePosition += shift;
    targetPosition = ClampPos(targetPosition + shift);
}

void ListControl::ResetContent(int fromSection, int fromItem) {
    const ListIndex from{fromSection, fromItem};
    RemoveHeadersAndItems(
        [&](int section) {
            // A header goes only if its section's first item does: a reset from section 2, item 3
            // keeps header 2 and drops header 3.
            return ListIndex{section, 0} >= from;
        },
        [&](ListIndex item) { return item >= from; });
    _offsetsValid = false;
}

void ListControl::RemoveHeadersAndItems(const std::function<bool(int)>& headerGoes,
                                        const std::function<bool(ListIndex)>& itemGoes) {
    RemoveVisible(_visibleHeaders, headerGoes,
                  [this](Control& control, int section) { return WillHeaderDestroy(control, section); });
    RemoveVisible(_visibleItems, itemGoes, [this](Control& control, ListIndex item) {
        return WillItemDestroy(control, item.section, item.index);
    });
}

void ListControl::OnLayout() {
    if (!clippingPanel) {
        Scene::Build("ClippingPanel", &Object(), [this](SceneObject& object) {
            clippingPanel = &object.AddComponent<ClippingPanel>();
            clippingPanel->Anchor = {BOTH_SIDE, BOTH_SIDE};
            clippingPanel->layerName = clippingLayer;
        });
    }
    if (const int layer = Layers::Find(clippingPanel->layerName); layer >= 0)
        Object().SetLayer(layer);
    EnsureOffsets();
    // Only a resting list is clamped here, since a drag or a glide back may be past an end.
    if (!_releaseTime)
        scrollPosition = targetPosition = ClampPos(scrollPosition);
    // Culling comes first, so a subclass that keeps its controls can hand them out again in the
    // same layout.
    Cull();
    PlaceHeaders();
    PlaceItems();
}

void ListControl::Cull() {
    const auto outOfView = [this](double offset, float space) {
        // The insets belong to the visible stretch: with 270 points between insets of 10 and 20,
        // it runs from -10 to 290.
        return offset + space <= -minInset || offset >= InsetedSize() + maxInset;
    };
    RemoveHeadersAndItems(
        [&](int section) {
            return section >= _offsets.SectionCount() || outOfView(HeaderPos(section), _offsets.Header(section).space);
        },
        [&](ListIndex item) {
            return !_offsets.Has(item) ||
                   outOfView(_offsets.Item(item).offset - scrollPosition, _offsets.Item(item).space);
        });
}

// Making a row may reset the list, so these two look the offsets up afresh at every step.
void ListControl::PlaceHeaders() {
    for (int section = _offsets.SectionAt(scrollPosition - minInset); section < _offsets.SectionCount(); ++section) {
        const float offset = HeaderPos(section), space = _offsets.Header(section).space;
        if (offset >= InsetedSize() + maxInset)
            break;
        // The section at the start of the view may have had its header pushed out already, while
        // later headers are still in view.
        if (offset + space <= -minInset)
            continue;
        // A null header keeps its entry as well, so CreateHeader isn't called for it at every
        // layout.
        if (!_visibleHeaders.contains(section))
            Adopt(_visibleHeaders[section] = CreateHeader(section));
        Place(_visibleHeaders[section], offset, space);
    }
}

void ListControl::PlaceItems() {
    // The tolerance narrows the range at both ends, so a rounding error can't make a row that
    // merely touches an edge.
    const double start = scrollPosition - minInset + ROW_TOLERANCE;
    const double end = scrollPosition + InsetedSize() + maxInset - ROW_TOLERANCE;
    for (int section = _offsets.SectionAt(start);
         section < _offsets.SectionCount() && _offsets.Header(section).offset < end; ++section) {
        for (ListIndex item{section, _offsets.FirstItemEndingAfter(section, start)}; _offsets.Has(item); ++item.index) {
            const ListOffsets::Extent extent = _offsets.Item(item);
            if (extent.offset >= end)
                break;
            if (!_visibleItems.contains(item))
                Adopt(_visibleItems[item] = CreateItem(item.section, item.index));
            Place(_visibleItems[item], extent.offset - scrollPosition, extent.space);
        }
    }
}

void ListControl::Adopt(Control* control) {
    if (!control)
        return;
    SceneObject& object = control->Object();
    if (object.Parent() != &Object())
        object.SetParent(&Object(), Keep::Local);
    object.SetLayerRecursively(Object().Layer());
    // A reused control comes back inactive, as RemoveVisible left it.
    object.SetActive(true);
}

void ListControl::Place(Control* control, double offset, float space) const {
    if (!control)
        return;
    // Only the offset is rounded; the inset is added to it afterwards.
    const float border = (useWholePixelDisplacement ? WholePixel(offset) : float(offset)) + minInset;
    if (Dimension == 0) {
        control->Anchor[0] = MIN_SIDE;
        control->BorderMin.x = border;
        control->DesignSize.x = space;
    } else {
        // A vertical list measures from the top edge, so greater offsets lie further down.
        control->Anchor[1] = MAX_SIDE;
        control->BorderMax.y = border;
        control->DesignSize.y = space;
    }
}

double ListControl::TargetPos(bool discrete) {
    const double rest = scrollPosition + scrollSpeed / SCROLL_FRICTION;
    // Rests at or beyond either end skip the snapping, so the list can stop at its very end even
    // where no snap point lies.
    return ClampPos(discrete && rest > 0 && rest < MaxPos() ? _offsets.NearestSnapPoint(rest) : rest);
}

void ListControl::GlideTo(double target) {
    targetPosition = target;
    // TargetPos inverts this: a target 100 points away gives a speed that leads back to the same
    // 100 points.
    scrollSpeed = SCROLL_FRICTION * (target - scrollPosition);
    _releasePosition = scrollPosition;
    _releaseTime = Time::Now();
}

void ListControl::ScrollToPos(double newPos, bool animated, bool discrete) {
    EnsureOffsets();
    if (!animated)
        scrollPosition = ClampPos(newPos);
    // The wanted place is expressed as a speed, so that TargetPos can snap it. Without animation
    // the position has jumped already, and only the way to the snap point is left to glide.
    scrollSpeed = SCROLL_FRICTION * (ClampPos(newPos) - scrollPosition);
    GlideTo(TargetPos(discrete));
}

void ListControl::ScrollToItem(int section, int index, bool animated) {
    EnsureOffsets();
    const ListIndex item{section, index};
    // The header's space is taken off so that the row isn't covered by its stuck header: a row at
    // 500 under a header of 30 gives 470. An unknown row leads to the start.
    const double pos = ClampPos(_offsets.Has(item) ? _offsets.Item(item).offset - _offsets.Header(section).space : 0);
    if (!animated)
        scrollPosition = pos;
    GlideTo(pos);
}

void ListControl::StopScrolling() {
    // With stale offsets the end of the content isn't known, so the position is left for the
    // layout to clamp.
    if (_offsetsValid)
        scrollPosition = ClampPos(scrollPosition);
    GlideTo(scrollPosition);
    // Must follow GlideTo, which sets the time again.
    _releaseTime.reset();
}

float ListControl::ScrollDelta(Vector2 deltaPos) const {
    // Moving the finger left or up goes forward through the content.
    return (Dimension == 0 ? -deltaPos.x : deltaPos.y) / PixelScale();
}

void ListControl::OnMove(Vector2 /*pos*/, Vector2 deltaPos) {
    EnsureOffsets();
    if (!CanScrollContent())
        return;
    double delta = ScrollDelta(deltaPos);
    // In a view of 400 points, an overshoot of 80 leaves 0.5 - 0.2 = 0.3 of the finger's way, and
    // from 200 on the content no longer follows.
    if (const double overshoot = std::abs(scrollPosition - ClampPos(scrollPosition)); overshoot > 0)
        delta *= std::max(0.0, RUBBER_BAND - (InsetedSize() > 0 ? overshoot / InsetedSize() : 0));
    if (delta != 0 && Time::DeltaTime() != 0)
        scrollSpeed = delta / Time::DeltaTime();
    // Start and target follow the finger, so no old glide target pulls the content back when the
    // drag ends.
    targetPosition = _releasePosition = scrollPosition += delta;
    _releaseTime = Time::Now();
}

void ListControl::OnSlide(Vector2 /*pos*/, Vector2 deltaPos, float deltaTime) {
    // A tap on a resting list leaves it where it is, even between two rows.
    if (!_releaseTime)
        return;
    // Without a last movement, the speed from OnMove stands unless the finger has rested too long.
    if (const float delta = ScrollDelta(deltaPos); delta != 0 && deltaTime != 0)
        scrollSpeed = delta / deltaTime;
    else if (Time::Now() - *_releaseTime > REST_SECONDS)
        scrollSpeed = 0;
    if (CanScrollContent())
        GlideTo(TargetPos(discreteMagnet));
}

void ListControl::OnWheel(float wheel) {
    EnsureOffsets();
    if (!CanScrollContent())
        return PassWheelToAncestor(wheel);
    // Notches add up. Rows may be higher than a notch is long, so only a strip of pages snaps.
    const double wanted = ClampPos(targetPosition - wheel * POINTS_PER_NOTCH);
    if (Dimension != 0 || !discreteMagnet)
        return GlideTo(wanted);
    const ListIndex first = FirstVisibleItem();
    // With a page of 300 points, one notch moves the target by 300 and ScrollToPos snaps it;
    // without a known page the fixed notch length applies.
    const double page = _offsets.Has(first) ? _offsets.Item(first).space : 0;
    ScrollToPos(targetPosition - wheel * std::max(page, POINTS_PER_NOTCH), true, true);
}

void ListControl::OnClick(Vector2 pos) {
    const bool gliding = ScrollMousePriority() && std::abs(scrollSpeed) > STOPPING_SPEED;
    if (gliding || (_offsetsValid && std::abs(scrollPosition - ClampPos(scrollPosition)) > ClickLimit())) {
        // The release that follows brings it to a row's edge.
        scrollPosition = ClampPos(scrollPosition);
        return GlideTo(scrollPosition);
    }
    // The tap is measured from the screen's centre, like the controls' positions. Only the
    // scrolling axis is compared, so a tap beside a narrow row still counts for it.
    const float tap = Along(pos - Screen::Size() / 2);
    const auto isTapped = [&](const auto& entry) {
        return entry.second && std::abs(tap - Along(entry.second->position)) < Along(entry.second->size) / 2;
    };
    // Headers are asked first, because a stuck header lies over the rows that pass beneath it.
    if (const auto header = std::ranges::find_if(_visibleHeaders, isTapped); header != _visibleHeaders.end())
        OnHeaderClick(header->first);
    else if (const auto item = std::ranges::find_if(_visibleItems, isTapped); item != _visibleItems.end())
        OnItemClick(item->first.section, item->first.index);
    else
        OnBesideClick();
}

void ListControl::Update() {
    // Until a layout has computed the offsets there is no range to move in, so motion waits.
    if (!_offsetsValid)
        return;
    if (!CanScrollContent())
        StopScrolling();
    else if (_releaseTime && MouseManager::ScrolledControl() != this)
        Glide();
}

void ListControl::Glide() {
    // A drag that ended without a release, or content that has shrunk, leaves the target out of range.
    if (targetPosition != ClampPos(targetPosition))
        GlideTo(ClampPos(targetPosition));
    const double distance = targetPosition - _releasePosition;
    const double left = distance == 0 ? 0 : GlideLeft(std::abs(distance), Time::Now() - _releaseTime.value_or(0));
    // The position is worked out back from the target and not added up by frames, so the frame
    // rate doesn't change the path. From 100 to 200 with a tenth left it is 190.
    scrollPosition = targetPosition - std::max(left, 0.0) * distance;
    if (left <= 0)
        StopScrolling();
}

} // namespace Orvane::Interface
