#include "engine/graphics/video_player.h"

#include "engine/base/log.h"
#include "engine/graphics/graphics.h"
#include "engine/host/host.h"
#include "engine/scene/time.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Engine {

/// What the decoding thread and the player share. The thread holds it too, so it outlives a player destroyed early.
struct VideoPlayer::Decoding {
    /// Pictures decoded ahead of their time: enough to ride over a slow picture, few enough to cost little.
    static constexpr std::size_t AHEAD = 3;

    std::mutex lock;
    std::condition_variable changed;
    std::deque<VideoFrame> frames;
    std::string error;
    bool ended = false;
    bool stopping = false;
    std::thread thread;

    void Run(VideoDecoder& decoder, std::filesystem::path file) {
        std::string failure;
        std::unique_ptr<VideoStream> stream = decoder.Open(file, failure);
        if (!stream) {
            std::scoped_lock held(lock);
            error = failure.empty() ? "the file cannot be opened" : failure;
            return;
        }
        while (true) {
            {
                std::unique_lock held(lock);
                changed.wait(held, [this] { return stopping || frames.size() < AHEAD; });
                if (stopping)
                    return;
            }
            std::optional<VideoFrame> frame = stream->Next();
            std::scoped_lock held(lock);
            if (!frame) {
                error = stream->Error();
                ended = true;
                return;
            }
            frames.push_back(std::move(*frame));
        }
    }

    /// The thread is not waited for: a decoder that hangs must not hang the app. It holds what it uses, and ends
    /// once its picture under way is done.
    void Finish() {
        {
            std::scoped_lock held(lock);
            stopping = true;
        }
        changed.notify_all();
        if (thread.joinable())
            thread.detach();
    }
};

namespace {

std::filesystem::path FileOf(std::string_view url) {
    constexpr std::string_view SCHEME = "file://";
    if (url.starts_with(SCHEME))
        url.remove_prefix(SCHEME.size());
    return std::filesystem::path(url);
}

} // namespace

VideoPlayer::~VideoPlayer() {
    Stop();
}

void VideoPlayer::Prepare() {
    Stop();
    _decoding = std::make_shared<Decoding>();
    VideoDecoder* decoder = Host::Current().video;
    if (!decoder) {
        _decoding->error = "this machine plays no video";
        return;
    }
    _decoding->thread =
        std::thread([decoding = _decoding, decoder, file = FileOf(url)] { decoding->Run(*decoder, file); });
}

void VideoPlayer::Play() {
    if (!_decoding)
        Prepare();
    _playing = true;
}

void VideoPlayer::Pause() {
    _playing = false;
}

void VideoPlayer::Stop() {
    if (const auto decoding = std::exchange(_decoding, nullptr))
        decoding->Finish();
    _playing = _prepared = _errorReported = false;
    _clock = _shownTime = 0;
}

void VideoPlayer::Update() {
    if (!_decoding)
        return;
    std::optional<VideoFrame> due;
    std::string error;
    {
        std::scoped_lock held(_decoding->lock);
        if (!_prepared && _decoding->frames.empty() && _decoding->error.empty())
            return;
        if (_playing && _prepared)
            _clock += Time::DeltaTime();
        // The first picture is shown as soon as it is there; later ones when their time has come.
        while (!_decoding->frames.empty() && (!_prepared || _decoding->frames.front().time <= _clock)) {
            due = std::move(_decoding->frames.front());
            _decoding->frames.pop_front();
            if (!_prepared)
                break;
        }
        if (!_decoding->error.empty() && !_errorReported && _decoding->frames.empty())
            error = _decoding->error;
    }
    _decoding->changed.notify_all();
    if (due)
        Show(*due);
    if (due && !_prepared) {
        _prepared = true;
        prepareCompleted.Raise(*this);
    }
    if (!error.empty()) {
        _errorReported = true;
        Log::Warning("VideoPlayer: {}: {}", url, error);
        errorReceived.Raise(*this, error);
    }
}

void VideoPlayer::Show(const VideoFrame& frame) {
    if (!_target || _target->Width() != frame.width || _target->Height() != frame.height) {
        _target = RenderTexture::Create(frame.width, frame.height);
        _upload = Texture::Create(Image::Filled(frame.width, frame.height));
    }
    if (!_target || !_upload)
        return;
    _upload->Update(0, 0, frame.width, frame.height, frame.rgba);
    Graphics::Blit(_upload, RenderTarget(_target));
    _shownTime = frame.time;
}

} // namespace Engine
