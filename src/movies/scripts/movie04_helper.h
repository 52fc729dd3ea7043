/// The script of "Movie04", the phases of the Moon. It takes part in playback: a channel of the track timeline picks
/// the stage camera, and after every frame the phase tags are pinned to the marker beside the Moon's phase picture.
#pragma once

#include "movies/player/form_movie.h"

namespace Orvane::Skyloom::Movies {

class Movie04Helper final : public MovieScript, public AnimateGenericResponder {
public:
    static constexpr std::string_view UPTITLE_TEMPLATE = "Movies/Movie04/MovieUptitle",
                                      MOON_TAG_TEMPLATE = "Movies/Movie04/MovieMoon";
    struct Text {
        std::string_view key;
        /// Seconds: the heading's span, and the phase tag's.
        float headingFrom, headingTo, tagFrom, tagTo;
    };
    static constexpr Text TEXTS[] = {
        {"MOVIE04_TITLE2", 29, 36, 9.25f, 10.25f},    {"MOVIE04_TITLE3", 38, 49, 10.35f, 11.35f},
        {"MOVIE04_TITLE4", 51, 64, 11.5f, 12.5f},     {"MOVIE04_TITLE5", 66, 78, 12.75f, 13.75f},
        {"MOVIE04_TITLE6", 80, 93, 14.25f, 15.25f},   {"MOVIE04_TITLE7", 95, 106, 15.45f, 16.45f},
        {"MOVIE04_TITLE8", 108, 118, 16.75f, 17.75f}, {"MOVIE04_TITLE9", 120, 138, 18.25f, 19.25f},
    };

    /// Frames a second of the camera channel's keys.
    float fps = 24;
    /// The stage cameras, in the order that the channel's values pick them.
    std::vector<Engine::Handle<Engine::Camera>> cameras;

    void SetUp(FormMovie& player) override;
    /// Channel 0 picks the camera; the channel number is not looked at.
    void Animate(int channel, float value) override;

    /// Registers the two templates of the script's texts.
    static void RegisterTemplates();

    const std::vector<Engine::Handle<Interface::SpriteText>>& MoonTags() const { return _moonTags; }
    const std::vector<Engine::Handle<Interface::SpriteText>>& Uptitles() const { return _uptitles; }

private:
    void LateUpdate() override;

    Engine::Handle<FormMovie> _formMovie;
    Engine::Handle<Engine::SceneObject> _moonBg;
    Engine::Handle<Engine::Camera> _cam;
    std::vector<Engine::Handle<Interface::SpriteText>> _uptitles, _moonTags;
};

} // namespace Orvane::Skyloom::Movies
