/// The movies' voice-overs: what the bake made, and the rules that it bakes by.
#include "bake/movies/cues.h"
#include "bake/movies/speech.h"
#include "bake/movies/voice_track.h"
#include "support/basics/test_paths.h"

#include <cmath>
#include <gmock/gmock.h>
#include <vorbis/vorbisfile.h>

namespace Bake {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::ThrowsMessage;

/// A decoded Ogg Vorbis file.
struct Decoded {
    int rate = 0;
    int channels = 0;
    std::vector<float> samples;
};

Decoded DecodeVorbis(const Path& file) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0)
        throw std::runtime_error("cannot open " + file.string());
    const vorbis_info* info = ov_info(&vorbis, -1);
    Decoded decoded{.rate = int(info->rate), .channels = info->channels};
    for (;;) {
        float** channels = nullptr;
        int section = 0;
        const long read = ov_read_float(&vorbis, &channels, 4096, &section);
        if (read <= 0)
            break;
        decoded.samples.insert(decoded.samples.end(), channels[0], channels[0] + read);
    }
    ov_clear(&vorbis);
    return decoded;
}

/// The loudness of 10 ms windows, as root mean squares.
std::vector<float> Envelope(const Decoded& sound) {
    const std::size_t window = std::size_t(sound.rate / 100);
    std::vector<float> envelope;
    for (std::size_t at = 0; at + window <= sound.samples.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += double(sound.samples[i]) * sound.samples[i];
        envelope.push_back(float(std::sqrt(sum / double(window))));
    }
    return envelope;
}

TEST(Narration, EachVoiceLastsAsLongAsItsClipAndEachCueIsHeardAtItsStart) {
    for (const std::string number : {"01", "02", "03", "04", "05", "06", "07", "08"}) {
        SCOPED_TRACE("Movie" + number);
        const Manifest manifest =
            ReadManifest(Testing::SourceDir() / ("assets/source/movies/Movie" + number) / "movie.json");
        const std::vector<Cue> cues =
            ReadCues(Testing::DataDir() / ("resources/MovieTexts/Movie" + number + "Subtitles.txt"));
        const Decoded voice = DecodeVorbis(Testing::DataDir() / ("resources/Voice/audio" + number + ".ogg"));
        ASSERT_EQ(voice.channels, 1);
        ASSERT_EQ(std::int64_t(voice.samples.size()), manifest.Samples(voice.rate)) << "not as long as the clip";

        float loudest = 0;
        for (const float sample : voice.samples)
            loudest = std::max(loudest, std::abs(sample));
        EXPECT_LT(loudest, 0.95f) << "close to clipping";
        EXPECT_GT(loudest, 0.3f) << "too quiet";

        // Speech is where a window is louder than 1 % of the loudest sample.
        const std::vector<float> envelope = Envelope(voice);
        const auto windowAt = [&](double seconds) { return std::size_t(std::max(0.0, seconds) * 100); };
        const float quiet = loudest / 100;
        ASSERT_FALSE(cues.empty());
        for (std::size_t i = 0; i < cues.size(); ++i) {
            SCOPED_TRACE(cues[i].key);
            const std::size_t before = windowAt(cues[i].start - 0.08), start = windowAt(cues[i].start);
            for (std::size_t w = before; w < start; ++w)
                EXPECT_LT(envelope[w], quiet) << "no silence before the cue, at " << w / 100.0 << " s";
            const std::size_t end = i + 1 < cues.size() ? windowAt(cues[i + 1].start) : envelope.size();
            const auto onset = std::find_if(envelope.begin() + long(start), envelope.begin() + long(end),
                                            [&](float level) { return level >= quiet; });
            ASSERT_NE(onset, envelope.begin() + long(end)) << "nothing is said";
            EXPECT_LE(double(onset - envelope.begin()) / 100 - cues[i].start, 0.1) << "heard late";
        }
    }
}

TEST(Narration, LinesThatRunIntoTheNextFailTheBakeWithTheirLengths) {
    constexpr int RATE = 100;
    const std::vector<Cue> cues = {{1, 0.5, 2, "FIRST"}, {2, 2, 3, "SECOND"}, {3, 3.5, 4, "THIRD"}};
    const auto speech = [](double seconds) {
        return Speech{.rate = RATE, .samples = std::vector<float>(std::size_t(seconds * RATE), 0.5f)};
    };
    const std::vector<float> track =
        PlaceSpeech("Movie09", cues, std::vector{speech(1.4), speech(1.2), speech(0.4)}, 400, RATE);
    ASSERT_EQ(track.size(), 400u);
    EXPECT_EQ(track[49], 0);
    EXPECT_FLOAT_EQ(track[50], 0.7f);
    EXPECT_FLOAT_EQ(track[189], 0.7f);
    EXPECT_EQ(track[190], 0);
    EXPECT_FLOAT_EQ(track[389], 0.7f);

    EXPECT_THAT(
        [&] {
            PlaceSpeech("Movie09", cues, std::vector{speech(1.45), speech(1.2), speech(0.45)}, 400, RATE);
        },
        ThrowsMessage<std::runtime_error>(
            AllOf(HasSubstr("Movie09"), HasSubstr("cue 1 (FIRST) is spoken for 1.45 s from 0.500 s"),
                  HasSubstr("the next cue starts at 2.000 s"), HasSubstr("cue 3 (THIRD)"),
                  HasSubstr("the movie ends at 4.000 s"), testing::Not(HasSubstr("SECOND")))));
}

TEST(Narration, QuotesAndBackslashesInAWordStayInsideItsSchemeString) {
    EXPECT_EQ(SchemeString(R"x(It said "hi" \ (twice))x"), R"x("It said \"hi\" \\ (twice)")x");
    const Speech speech = Speak(R"x(A "quoted" word, a \ and a ")x", "");
    EXPECT_EQ(speech.rate, SPEECH_RATE);
    EXPECT_GT(speech.Seconds(), 1.0);
}

TEST(Narration, MalformedCueFilesAndTablesArePointedOutByLine) {
    const Testing::TemporaryFolder folder;
    const auto write = [&](const std::string& name, const std::string& text) {
        EXPECT_FALSE(Engine::Files::WriteAtomically(folder / name, text));
        return folder / name;
    };
    const std::vector<Cue> cues = ReadCues(
        write("good.txt", "\r\n\n1\r\n00:01:05,500 --> 01:00:09,250\r\nHello\r\nworld\r\n\n\n2\n00:00:00,000 --> "
                          "00:00:01,000\nLAST"));
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0].key, "Hello world");
    EXPECT_DOUBLE_EQ(cues[0].start, 65.5);
    EXPECT_DOUBLE_EQ(cues[0].end, 3609.25);
    EXPECT_EQ(cues[1].key, "LAST");

    const std::pair<const char*, const char*> badCues[] = {
        {"x\n00:00:00,000 --> 00:00:01,000\nKEY\n", ":1:"},
        {"1\n00:00:00,000 -> 00:00:01,000\nKEY\n", ":2:"},
        {"1\n00:00:02,000 --> 00:00:01,000\nKEY\n", ":2:"},
        {"1\n00:00:00,000 --> 00:00:01,000\nKEY\n\n2\n00:00:61,000 --> 00:01:01,000\nKEY\n", ":6:"},
        {"1\n00:00:00,000 --> 00:00:01,000\n", ":3:"},
    };
    for (const auto& [text, line] : badCues)
        EXPECT_THAT([&] { ReadCues(write("bad.txt", text)); }, ThrowsMessage<SourceError>(HasSubstr(line))) << text;

    const auto table =
        ReadStrings(write("good.strings", "// A comment\n\n\"A\" = \"Say \\\"so\\\", \\\\ then\";\n\"B\" = \"\";\n"));
    EXPECT_EQ(table.at("A"), R"(Say "so", \ then)");
    EXPECT_EQ(table.at("B"), "");
    for (const char* text :
         {"\"A\" = \"open;\n", "A = \"x\";\n", "\"A\" = \"x\"\n", "\"A\" = \"x\";\n\"A\" = \"y\";\n"})
        EXPECT_THROW(ReadStrings(write("bad.strings", text)), SourceError) << text;
}

} // namespace
} // namespace Bake
