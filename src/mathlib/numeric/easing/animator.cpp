/*
 * Builds a tree of steps whose leaves call the given actions, while the inner nodes own their
 * children and pass the time on to them. Time enters through Update, which reaches UpdateImpl only
 * while HasEnded is false, so an ended node ignores further updates. QueueAnimator relies on this
 * when it indexes its list without a check of its own.
 */
#include "mathlib/numeric/easing/animator.h"

#include "engine/base/mathf.h"

#include <algorithm>

namespace Orvane::MathLib {
namespace {

class SingleAnimator final : public Animator {
public:
    explicit SingleAnimator(std::function<void()> action) : _action(std::move(action)) {}

    bool HasEnded() const override { return _hasEnded; }

private:
    void UpdateImpl(float) override {
        // Set first, so the step already counts as ended while the action runs, or if the action
        // throws.
        _hasEnded = true;
        _action();
    }

    std::function<void()> _action;
    bool _hasEnded = false;
};

class LerpAnimator final : public Animator {
public:
    // From 1 to 0 at speed 5 takes 0.2 seconds; `speed` has to be positive.
    LerpAnimator(float x0, float x1, float speed, std::function<void(float)> action)
        : _x0(x0), _x1(x1), _duration(std::abs(x0 - x1) / speed), _action(std::move(action)) {}

    bool HasEnded() const override { return _currentTime >= _duration; }

private:
    void UpdateImpl(float deltaTime) override {
        _currentTime += deltaTime;
        _action(HasEnded() ? _x1 : Engine::Mathf::Lerp(_x0, _x1, _currentTime / _duration));
    }

    float _x0, _x1;
    float _currentTime = 0;
    float _duration;
    std::function<void(float)> _action;
};

class QueueAnimator final : public Animator {
public:
    explicit QueueAnimator(List animators) : _animators(std::move(animators)) {}

    bool HasEnded() const override { return _currentAnimatorIndex >= _animators.size(); }

private:
    void UpdateImpl(float deltaTime) override {
        Animator& current = *_animators[_currentAnimatorIndex];
        current.Update(deltaTime);
        // Time left over is not handed on: the next child starts with the next update. A child
        // that had ended beforehand still uses up one update.
        if (current.HasEnded())
            ++_currentAnimatorIndex;
    }

    List _animators;
    std::size_t _currentAnimatorIndex = 0;
};

class ParallelAnimator final : public Animator {
public:
    explicit ParallelAnimator(List animators) : _animators(std::move(animators)) {}

    // True for an empty list, which has therefore ended from the start.
    bool HasEnded() const override { return std::ranges::all_of(_animators, &Animator::HasEnded); }

private:
    void UpdateImpl(float deltaTime) override {
        for (const auto& animator : _animators)
            animator->Update(deltaTime);
    }

    List _animators;
};

} // namespace

std::unique_ptr<Animator> Animator::Single(std::function<void()> action) {
    return std::make_unique<SingleAnimator>(std::move(action));
}

std::unique_ptr<Animator> Animator::Lerp(float x0, float x1, float speed, std::function<void(float)> action) {
    return std::make_unique<LerpAnimator>(x0, x1, speed, std::move(action));
}

std::unique_ptr<Animator> Animator::Queue(List animators) {
    return std::make_unique<QueueAnimator>(std::move(animators));
}

std::unique_ptr<Animator> Animator::Parallel(List animators) {
    return std::make_unique<ParallelAnimator>(std::move(animators));
}

} // namespace Orvane::MathLib
