#include "engine/audio/audio_clip.h"

#include "engine/base/log.h"
#include "engine/host/host.h"
#include "engine/resources/resources.h"

#include <algorithm>
#include <fstream>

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

constexpr std::string_view OGG_CAPTURE = "OggS";
/// Capture, version, kind, granule position (8 bytes), serial number, sequence number, checksum, segment count.
constexpr std::size_t OGG_PAGE_HEADER_SIZE = 27;
constexpr std::size_t GRANULE_OFFSET = 6, SERIAL_OFFSET = 14, CHECKSUM_OFFSET = 22;
/// The largest page: its header, 255 segment sizes and 255 segments of 255 bytes.
constexpr std::size_t OGG_MAX_PAGE_SIZE = OGG_PAGE_HEADER_SIZE + 255 + 255 * 255;
/// A Vorbis identification packet: kind 1, "vorbis", version, channels, rate.
constexpr std::string_view VORBIS_ID = "\x01vorbis";
constexpr std::size_t VORBIS_RATE_OFFSET = 12;

std::uint64_t ReadUint64(ByteSpan bytes) {
    return ReadUint32(bytes) | std::uint64_t(ReadUint32(bytes.subspan(4))) << 32;
}

/// Whether `bytes` start with a whole page whose checksum holds: the CRC-32 of polynomial 0x04c11db7, taken most
/// significant bit first from 0, over the page with its checksum field as zeros.
bool IsWholePage(ByteSpan bytes) {
    if (bytes.size() < OGG_PAGE_HEADER_SIZE || !HasTag(bytes, OGG_CAPTURE))
        return false;
    const std::size_t segments = bytes[OGG_PAGE_HEADER_SIZE - 1];
    if (bytes.size() < OGG_PAGE_HEADER_SIZE + segments)
        return false;
    std::size_t size = OGG_PAGE_HEADER_SIZE + segments;
    for (const std::uint8_t segment : bytes.subspan(OGG_PAGE_HEADER_SIZE, segments))
        size += segment;
    if (bytes.size() < size)
        return false;
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const bool inChecksum = i >= CHECKSUM_OFFSET && i < CHECKSUM_OFFSET + 4;
        crc ^= std::uint32_t(inChecksum ? 0 : bytes[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 0x80000000u ? crc << 1 ^ 0x04c11db7u : crc << 1;
    }
    return crc == ReadUint32(bytes.subspan(CHECKSUM_OFFSET));
}

/// The file's first `size` bytes from `at`, or fewer where it ends.
Bytes ReadPart(std::ifstream& file, std::uint64_t at, std::size_t size) {
    Bytes bytes(size);
    file.clear();
    file.seekg(std::streamoff(at));
    file.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
    bytes.resize(std::size_t(std::max<std::streamsize>(file.gcount(), 0)));
    return bytes;
}

/// Seconds of the first logical stream: the granule position of its last page, which counts its samples, over the
/// rate of its identification header. 0 for what is not Ogg Vorbis or holds no samples.
double OggVorbisSeconds(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    const Bytes head = ReadPart(file, 0, OGG_MAX_PAGE_SIZE);
    const ByteSpan first(head);
    if (first.size() < OGG_PAGE_HEADER_SIZE + 1 || !HasTag(first, OGG_CAPTURE))
        return 0;
    const std::size_t segments = first[OGG_PAGE_HEADER_SIZE - 1];
    const ByteSpan packet = first.subspan(std::min(first.size(), OGG_PAGE_HEADER_SIZE + segments));
    if (packet.size() < VORBIS_RATE_OFFSET + 4 || !HasTag(packet, VORBIS_ID))
        return 0;
    const std::uint32_t rate = ReadUint32(packet.subspan(VORBIS_RATE_OFFSET));
    const std::uint32_t serial = ReadUint32(first.subspan(SERIAL_OFFSET));

    file.clear();
    file.seekg(0, std::ios::end);
    const auto size = std::uint64_t(std::max<std::streamoff>(file.tellg(), 0));
    const std::uint64_t tailStart = size > OGG_MAX_PAGE_SIZE ? size - OGG_MAX_PAGE_SIZE : 0;
    const Bytes tailBytes = ReadPart(file, tailStart, OGG_MAX_PAGE_SIZE);
    const ByteSpan tail(tailBytes);
    // The last whole page of the stream that carries a position; -1 marks a page on which no packet ends.
    for (std::size_t at = tail.size() >= OGG_PAGE_HEADER_SIZE ? tail.size() - OGG_PAGE_HEADER_SIZE + 1 : 0; at-- > 0;) {
        const ByteSpan page = tail.subspan(at);
        if (!IsWholePage(page) || ReadUint32(page.subspan(SERIAL_OFFSET)) != serial)
            continue;
        const std::uint64_t granule = ReadUint64(page.subspan(GRANULE_OFFSET));
        if (granule != ~std::uint64_t(0) && rate > 0)
            return double(granule) / rate;
    }
    return 0;
}

} // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
    const auto file = Resources::Find(name, {".wav", ".ogg"});
    if (!file)
        return nullptr;
    if (file->extension() == ".ogg")
        return OpenOgg(name, *file);
    const auto wav = Files::ReadBytes(*file);
    return wav ? FromWav(name, *wav) : nullptr;
}

std::shared_ptr<const AudioClip> AudioClip::OpenOgg(std::string_view name, const std::filesystem::path& file) {
    const double seconds = OggVorbisSeconds(file);
    if (seconds <= 0) {
        Log::Warning("The sound \"{}\" is not an Ogg Vorbis file with samples", name);
        return nullptr;
    }
    return std::make_shared<AudioClip>(seconds, Host::Current().audio->OpenStream(name, file));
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
    if (_streamed)
        return _stream ? Host::Current().audio->PlayStream(_stream, playback) : nullptr;
    return _sound ? Host::Current().audio->Play(_sound, playback) : nullptr;
}

} // namespace Engine
