/// Composable steps of a transition. The owner keeps the root, updates it each frame and drops it when it has ended:
///
///     _animator = Animator::Queue(Animator::Lerp(1, 0, 5, setAlpha), Animator::Single(swapText));
#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace Orvane::MathLib {

class Animator {
public:
    using List = std::vector<std::unique_ptr<Animator>>;

    virtual ~Animator() = default;

    /// Runs the action at its first update.
    static std::unique_ptr<Animator> Single(std::function<void()> action);
    /// Moves at `speed` units a second and ends on exactly `x1`. Between equal values it never calls the action.
    static std::unique_ptr<Animator> Lerp(float x0, float x1, float speed, std::function<void(float)> action);
    /// One after another; an update advances one of them only.
    static std::unique_ptr<Animator> Queue(List animators);
    static std::unique_ptr<Animator> Parallel(List animators);

    template <class... Children>
    static std::unique_ptr<Animator> Queue(std::unique_ptr<Children>... animators) {
        return Queue(ListOf(std::move(animators)...));
    }
    template <class... Children>
    static std::unique_ptr<Animator> Parallel(std::unique_ptr<Children>... animators) {
        return Parallel(ListOf(std::move(animators)...));
    }

    virtual bool HasEnded() const = 0;
    /// An action must not destroy the tree that it runs in.
    void Update(float deltaTime) {
        if (!HasEnded())
            UpdateImpl(deltaTime);
    }

protected:
    virtual void UpdateImpl(float deltaTime) = 0;

private:
    template <class... Children>
    static List ListOf(std::unique_ptr<Children>... animators) {
        List list;
        (list.push_back(std::move(animators)), ...);
        return list;
    }
};

} // namespace Orvane::MathLib
