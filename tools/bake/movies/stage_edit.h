/// What the bake's generators of a movie's motion do to its stage: find an authored object, set where it stands, and
/// add curves sampled from the geometry.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Bake {

class StageEdit {
public:
    /// `movie` names the movie in the errors.
    StageEdit(nlohmann::ordered_json& stage, std::string movie);

    /// The authored object at `path`; throws, naming it, when the stage lacks it.
    nlohmann::ordered_json& Object(const std::string& path);
    /// Sets an object's "position", "rotation" or "scale".
    void Set(const std::string& path, const char* key, double x, double y, double z);

    /// A curve of `property` of the object at `path`, sampled every `step` frames and at the last one, from the value
    /// at each second of the movie. Angles go on through whole turns rather than jump back, so that the curve between
    /// keys stays smooth.
    void Sample(const std::string& path, const std::string& property, int step,
                const std::function<double(double seconds)>& value);

    int Frames() const { return _frames; }
    float FrameRate() const { return _frameRate; }

private:
    nlohmann::ordered_json& _stage;
    std::string _movie;
    int _frames;
    float _frameRate;
};

} // namespace Bake
