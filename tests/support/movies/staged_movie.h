/// A movie's compiled stage under a player object of its own, as the movie player builds it, held at chosen moments
/// of its take. The engine must be up first: make the test's driver before it.
#pragma once

#include "engine/effects/animation.h"
#include "engine/scene/scene_object.h"
#include "movies/stage/stage_builder.h"

#include <fmt/format.h>

#include <stdexcept>
#include <string_view>

namespace Testing {

class StagedMovie {
public:
    StagedMovie() = default;
    /// Loads the packaged stage of `movie`, such as "Movie05".
    explicit StagedMovie(std::string_view movie) { Load(movie); }

    /// Builds the stage of `movie` under the player; false, with `root` null, where it cannot be used.
    bool Load(std::string_view movie) {
        root = Orvane::Skyloom::Movies::LoadStage(fmt::format("Movies/{}", movie), player);
        animation = root ? player.GetComponent<Engine::Animation>() : nullptr;
        take = animation ? animation->State("Take 001") : nullptr;
        return take;
    }

    /// Holds the take at `seconds` from its start.
    void SampleAt(double seconds) const {
        animation->PlayAll();
        take->time = float(seconds);
        animation->Sample();
        animation->PauseAll();
    }
    /// The same at a frame of the authored clip.
    void SampleAtFrame(double frame) const { SampleAt(take->clip.FrameTime(float(frame))); }

    /// The object at `path` below the player; a stage without it fails the test.
    Engine::SceneObject& Object(std::string_view path) const {
        Engine::SceneObject* object = player.Find(path);
        if (!object)
            throw std::runtime_error(fmt::format("the stage has no \"{}\"", path));
        return *object;
    }
    /// The world position of the object at `path`.
    Engine::Vector3 At(std::string_view path) const { return Object(path).Position(); }

    Engine::SceneObject& player = Engine::SceneObject::Create("FormMovie");
    Engine::SceneObject* root = nullptr;
    Engine::Animation* animation = nullptr;
    Engine::AnimationState* take = nullptr;
};

} // namespace Testing
