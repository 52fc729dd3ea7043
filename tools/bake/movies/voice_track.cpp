#include "bake/movies/voice_track.h"

#include "bake/movies/loudness.h"

#include <algorithm>
#include <cmath>
#include <fmt/core.h>
#include <vorbis/vorbisenc.h>

namespace Bake {
namespace {

/// Owns libvorbis's encoder state for one stream.
class VorbisEncoder {
public:
    VorbisEncoder(int rate, int bitsPerSecond, int serial) {
        vorbis_info_init(&_info);
        if (vorbis_encode_init(&_info, 1, rate, -1, bitsPerSecond, -1) != 0) {
            vorbis_info_clear(&_info);
            throw std::runtime_error(fmt::format("libvorbis cannot encode {} Hz at {} bit/s", rate, bitsPerSecond));
        }
        vorbis_comment_init(&_comment);
        vorbis_analysis_init(&_state, &_info);
        vorbis_block_init(&_state, &_block);
        ogg_stream_init(&_stream, serial);

        ogg_packet header, comments, codebooks;
        vorbis_analysis_headerout(&_state, &_comment, &header, &comments, &codebooks);
        for (ogg_packet* packet : {&header, &comments, &codebooks})
            ogg_stream_packetin(&_stream, packet);
        // The first audio packet must start a page of its own.
        ogg_page page;
        while (ogg_stream_flush(&_stream, &page) != 0)
            Append(page);
    }
    ~VorbisEncoder() {
        ogg_stream_clear(&_stream);
        vorbis_block_clear(&_block);
        vorbis_dsp_clear(&_state);
        vorbis_comment_clear(&_comment);
        vorbis_info_clear(&_info);
    }
    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    /// An empty span ends the stream.
    void Write(std::span<const float> samples) {
        if (!samples.empty()) {
            float** buffer = vorbis_analysis_buffer(&_state, int(samples.size()));
            std::ranges::copy(samples, buffer[0]);
        }
        vorbis_analysis_wrote(&_state, int(samples.size()));
        while (vorbis_analysis_blockout(&_state, &_block) == 1) {
            vorbis_analysis(&_block, nullptr);
            vorbis_bitrate_addblock(&_block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&_state, &packet) == 1) {
                ogg_stream_packetin(&_stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&_stream, &page) != 0)
                    Append(page);
            }
        }
    }

    Engine::Bytes Finish() {
        Write({});
        ogg_page page;
        while (ogg_stream_flush(&_stream, &page) != 0)
            Append(page);
        return std::move(_bytes);
    }

private:
    void Append(const ogg_page& page) {
        _bytes.insert(_bytes.end(), page.header, page.header + page.header_len);
        _bytes.insert(_bytes.end(), page.body, page.body + page.body_len);
    }

    vorbis_info _info{};
    vorbis_comment _comment{};
    vorbis_dsp_state _state{};
    vorbis_block _block{};
    ogg_stream_state _stream{};
    Engine::Bytes _bytes;
};

double Gain(double decibels) {
    return std::pow(10.0, decibels / 20);
}

/// The gain in decibels that brings sound measured as `loudness` to `VOICE_LOUDNESS`, or as near as `CUE_TRUE_PEAK`
/// allows; none for silence.
double LevellingDecibels(const Loudness& loudness) {
    if (!std::isfinite(loudness.integrated) || !std::isfinite(loudness.truePeak))
        return 0;
    return std::min(VOICE_LOUDNESS - loudness.integrated, CUE_TRUE_PEAK - loudness.truePeak);
}

/// A cue's speech measured with a fifth of a second of silence either side: the measure's 400 ms blocks then reach
/// over every word, even of a cue shorter than one block.
Loudness CueLoudness(std::span<const float> speech, int rate) {
    const auto pad = std::size_t(rate / 5);
    std::vector<float> padded(speech.size() + 2 * pad, 0.0f);
    std::ranges::copy(speech, padded.begin() + long(pad));
    return MeasureLoudness(padded, rate);
}

} // namespace

std::vector<float> PlaceSpeech(const std::string& movie, std::span<const Cue> cues, std::span<const Speech> speeches,
                               std::int64_t samples, int rate) {
    std::vector<float> track(std::size_t(samples), 0.0f);
    const double length = double(samples) / rate;
    // Every cue that does not fit is reported at once, so that the words can be mended in one go.
    std::string problems;
    for (std::size_t i = 0; i < cues.size(); ++i) {
        const Cue& cue = cues[i];
        const bool isLast = i + 1 == cues.size();
        const double limit = isLast ? length : cues[i + 1].start;
        const double spoken = speeches[i].Seconds();
        if (cue.start + spoken + GAP_AFTER_SPEECH > limit) {
            problems +=
                fmt::format("\n  cue {} ({}) is spoken for {:.2f} s from {:.3f} s, but {} at {:.3f} s, which "
                            "leaves {:.2f} s",
                            cue.number, cue.key, spoken, cue.start, isLast ? "the movie ends" : "the next cue starts",
                            limit, limit - cue.start - GAP_AFTER_SPEECH);
            continue;
        }
        const auto at = std::size_t(std::llround(cue.start * rate));
        const auto gain = float(Gain(LevellingDecibels(CueLoudness(speeches[i].samples, rate))));
        std::ranges::transform(speeches[i].samples, track.begin() + long(at), [gain](float s) { return s * gain; });
    }
    if (!problems.empty()) {
        throw std::runtime_error(
            fmt::format("{}: the narration does not fit its cues, each of which must end {} s before "
                        "the next begins:{}",
                        movie, GAP_AFTER_SPEECH, problems));
    }
    // Levelled cues with silence between them measure close to the aim already: this takes up what is left.
    const auto gain = float(Gain(LevellingDecibels(MeasureLoudness(track, rate))));
    for (float& sample : track)
        sample *= gain;
    return track;
}

Engine::Bytes EncodeVorbis(std::span<const float> samples, int rate, int bitsPerSecond, int serial) {
    VorbisEncoder encoder(rate, bitsPerSecond, serial);
    constexpr std::size_t CHUNK = 4096;
    for (std::size_t at = 0; at < samples.size(); at += CHUNK)
        encoder.Write(samples.subspan(at, std::min(CHUNK, samples.size() - at)));
    return encoder.Finish();
}

} // namespace Bake
