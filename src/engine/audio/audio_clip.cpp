#include "engine/audio/audio_clip.h"

#include "engine/base/log.h"
#include "engine/host/host.h"
#include "engine/resources/resources.h"

#include <algorithm>

namespace Engine {
namespace {

using ByteSpan = std::span<const std::uint8_t>;

constexpr std::size_t RIFF_HEADER_SIZE = 12;
constexpr std::size_t CHUNK_HEADER_SIZE = 8;
constexpr std::size_t BYTE_RATE_OFFSET = 8;

std::uint32_t ReadUint32(ByteSpan bytes) {
    return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | std::uint32_t(bytes[3]) << 24;
}

bool HasTag(ByteSpan bytes, std::string_view tag) {
    return std::ranges::equal(bytes.first(tag.size()), tag);
}

/// Empty when the file has no such chunk; a chunk that the file cuts short gives what is there.
ByteSpan FindChunk(ByteSpan wav, std::string_view tag) {
    for (std::size_t at = RIFF_HEADER_SIZE; at + CHUNK_HEADER_SIZE <= wav.size();) {
        const ByteSpan body = wav.subspan(at + CHUNK_HEADER_SIZE);
        const std::size_t size = std::min<std::size_t>(ReadUint32(wav.subspan(at + 4)), body.size());
        if (HasTag(wav.subspan(at), tag))
            return body.first(size);
        at += CHUNK_HEADER_SIZE + size + size % 2;
    }
    return {};
}

/// 0 for a malformed file.
double WavSeconds(ByteSpan wav) {
    const ByteSpan format = FindChunk(wav, "fmt ");
    if (format.size() < BYTE_RATE_OFFSET + 4 || !HasTag(wav, "RIFF") || !HasTag(wav.subspan(8), "WAVE"))
        return 0;
    const std::uint32_t bytesPerSecond = ReadUint32(format.subspan(BYTE_RATE_OFFSET));
    return bytesPerSecond > 0 ? double(FindChunk(wav, "data").size()) / bytesPerSecond : 0;
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
    const auto wav = Resources::LoadBytes(name, {".wav"});
    return wav ? FromWav(name, *wav) : nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::string_view name, ByteSpan wav) {
    const double seconds = WavSeconds(wav);
    if (seconds <= 0) {
        Log::Warning("The sound \"{}\" is not a WAV file with samples", name);
        return nullptr;
    }
    return std::make_shared<AudioClip>(seconds, Host::Current().audio->Load(name, wav));
}

std::unique_ptr<AudioDevice::Voice> AudioClip::Play(const AudioDevice::Playback& playback) const {
    return _sound ? Host::Current().audio->Play(_sound, playback) : nullptr;
}

} // namespace Engine
