/*
 * Edits one movie's stage in place, through a reference that must outlive the editor. The
 * constructor makes sure that the objects and the list of curves exist, and Set and Sample both
 * look their path up through Object, so a path that the stage lacks throws before anything is
 * written.
 */
#include "bake/movies/stage_edit.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Bake {

using Json = nlohmann::ordered_json;

StageEdit::StageEdit(Json& stage, std::string movie)
    : _stage(stage), _movie(std::move(movie)), _frames(stage.at("frames").get<int>()),
      _frameRate(stage.at("frameRate").get<float>()) {
    if (!_stage.contains("objects") || !_stage["objects"].is_array())
        throw std::runtime_error(fmt::format("{}: the stage has no objects to move", _movie));
    if (!_stage.contains("curves"))
        _stage["curves"] = Json::array();
}

Json& StageEdit::Object(const std::string& path) {
    for (Json& object : _stage["objects"])
        if (object.is_object() && object.value("path", "") == path)
            return object;
    throw std::runtime_error(fmt::format("{}: the motion drives \"{}\", which the stage lacks", _movie, path));
}

void StageEdit::Set(const std::string& path, const char* key, double x, double y, double z) {
    const auto round = [](double value) { return std::round(value * 1e5) / 1e5; };
    Object(path)[key] = {round(x), round(y), round(z)};
}

void StageEdit::Sample(const std::string& path, const std::string& property, int step,
                       const std::function<double(double)>& value) {
    // Called only for its exception.
    Object(path);
    const bool angle = property.starts_with("rotation");
    Json keys = Json::array();
    // The minimum puts the last key exactly on the final frame: 100 frames in steps of 30 give 0,
    // 30, 60, 90 and 100. `step` must be positive for the loop to end.
    for (int frame = 0;; frame = std::min(frame + step, _frames)) {
        double at = value(frame / double(_frameRate));
        if (angle && !keys.empty()) {
            const double last = keys.back()[1].get<double>();
            // Adds the whole turns that bring the angle nearest to the previous key: 10 after 350
            // becomes 370.
            at += 360 * std::round((last - at) / 360);
        }
        keys.push_back({frame, std::round(at * 1e4) / 1e4});
        if (frame == _frames)
            break;
    }
    _stage["curves"].push_back({{"path", path}, {"property", property}, {"keys", std::move(keys)}});
}

} // namespace Bake
