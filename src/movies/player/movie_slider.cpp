/*
 * Keeps a shown position and a target position, both from 0 to 1, and places the thumb from the
 * shown one. A drag sets both at once, while a tap sets only the target when the touch ends, and
 * Update then moves the thumb towards it.
 */
#include "movies/player/movie_slider.h"

#include "engine/scene/time.h"
#include "mathlib/numeric/math_ex.h"

using namespace Engine;

namespace Orvane::Skyloom::Movies {

void MovieSlider::OnCreate() {
    PlaceThumb();
}

Interface::Button* MovieSlider::Thumb() {
    // Looked for until found: a builder adds the thumb after the slider.
    if (!_buttonScript)
        if (SceneObject* thumb = Object().Find("MovieSliderButton"))
            _buttonScript = thumb->GetComponent<Interface::Button>();
    return _buttonScript.Get();
}

float MovieSlider::RulerWidth() const {
    return std::max(GetSize(true).x / 2 - RulerInset, 0.0f);
}

void MovieSlider::PlaceThumb() {
    if (Interface::Button* thumb = Thumb()) {
        const float ruler = RulerWidth();
        // Maps 0..1 onto -ruler..ruler: with a ruler of 168, progress 0.25 gives -84. The opposite
        // borders below shift the thumb without resizing it.
        const float x = ruler * (2 * _progress - 1);
        thumb->Anchor[0] = CENTER;
        thumb->BorderMin.x = x;
        thumb->BorderMax.x = -x;
    }
}

void MovieSlider::OnLayout() {
    PlaceThumb();
}

void MovieSlider::SetProgress(float progress) {
    // Setting the target too cancels a glide under way, which would otherwise pull the thumb off
    // again.
    _progress = _targetProgress = Mathf::Clamp01(progress);
    PlaceThumb();
}

float MovieSlider::ProgressAt(Vector2 pos) const {
    const float ruler = RulerWidth();
    // Without the ruler test, a control too narrow for its insets would divide by zero below.
    if (!HitTest(pos) || ruler <= 0)
        return -1;
    const float fromCentre = (pos.x - ScreenRect().Center().x) / PixelScale();
    return Mathf::Clamp01((fromCentre + ruler) / (2 * ruler));
}

void MovieSlider::OnBegin(Vector2 pos) {
    _clickPos = pos;
    if (Interface::Button* thumb = Thumb())
        thumb->OnBegin(pos);
    OnUserAction.Raise(*this);
}

void MovieSlider::OnMove(Vector2 pos, Vector2 /*deltaPos*/) {
    _moved = true;
    if (const float progress = ProgressAt(pos); progress >= 0)
        SetProgress(progress);
}

void MovieSlider::OnEnd() {
    if (Interface::Button* thumb = Thumb())
        thumb->OnEnd();
    // A drag has already placed the thumb; going to _clickPos would send it back to where the
    // touch began.
    if (!_moved)
        if (const float progress = ProgressAt(_clickPos); progress >= 0)
            SetTargetProgress(progress);
    _moved = false;
}

void MovieSlider::Update() {
    if (_targetProgress == _progress)
        return;
    if (speed <= 0)
        _progress = _targetProgress;
    else
        MathLib::MathEx::go_to(_progress, _targetProgress, speed * Time::DeltaTime());
    PlaceThumb();
}

} // namespace Orvane::Skyloom::Movies
