/// Plays a movie file's pictures into a render texture; it has no sound. The file is opened and decoded a few
/// pictures ahead on a thread of its own, and the pictures are shown on the main thread as their times come. The
/// movie's clock runs with the engine's frame times, so it rests while the application is paused.
#pragma once

#include "engine/base/event.h"
#include "engine/graphics/render_texture.h"
#include "engine/host/video_decoder.h"
#include "engine/scene/component.h"

#include <string>

namespace Engine {

class VideoPlayer final : public Component {
public:
    VideoPlayer() = default;
    VideoPlayer(const VideoPlayer&) = delete;
    VideoPlayer& operator=(const VideoPlayer&) = delete;
    ~VideoPlayer() override;

    /// A file's path, or a "file://" address.
    std::string url;

    /// Once the first picture is ready to show, after Prepare.
    Event<VideoPlayer&> prepareCompleted;
    /// When the file cannot be opened or decoded, with the reason.
    Event<VideoPlayer&, const std::string&> errorReceived;

    /// Opens `url` and decodes the first picture. Asking again starts over.
    void Prepare();
    /// Prepares first when that has not been asked for.
    void Play();
    void Pause();
    /// Rewinds and lets the file go.
    void Stop();

    bool IsPlaying() const { return _playing; }
    /// Seconds into the movie of the picture shown.
    double Time() const { return _shownTime; }
    /// The picture shown, the size of the movie; null until one has been shown.
    const RenderTexturePtr& Texture() const { return _target; }

private:
    struct Decoding;

    void Update() override;
    void OnDestroy() override { Stop(); }
    void Show(const VideoFrame& frame);

    std::shared_ptr<Decoding> _decoding;
    RenderTexturePtr _target;
    TexturePtr _upload;
    bool _prepared = false;
    bool _playing = false;
    bool _errorReported = false;
    /// Movie seconds played, which run with the engine's frame times while playing.
    double _clock = 0;
    double _shownTime = 0;
};

} // namespace Engine
