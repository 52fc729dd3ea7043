/// The movies' voice-overs: what the bake made, and the rules that it bakes by.
#include "bake/movies/cues.h"
#include "bake/movies/loudness.h"
#include "bake/movies/speech.h"
#include "bake/movies/voice_track.h"
#include "movies/catalogue/shelf.h"
#include "support/basics/test_paths.h"

#include <cctype>
#include <cmath>
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <set>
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
    // The first channel only, which is the whole sound of a mono file.
    std::vector<float> samples;
};

Decoded DecodeVorbis(const Path& file) {
    OggVorbis_File vorbis;
    if (ov_fopen(file.c_str(), &vorbis) != 0)
        throw std::runtime_error("cannot open " + file.string());
    // The info belongs to the decoder, so its numbers are copied before ov_clear frees it.
    const vorbis_info* info = ov_info(&vorbis, -1);
    Decoded decoded{.rate = int(info->rate), .channels = info->channels};
    for (;;) {
        float** channels = nullptr;
        int section = 0;
        // Gives at most 4096 samples for each channel, 0 at the end and a negative number on an
        // error. Both end the loop, so a file with a damaged part comes out short and fails the
        // comparison with its clip's length.
        const long read = ov_read_float(&vorbis, &channels, 4096, &section);
        if (read <= 0)
            break;
        // The buffer is vorbisfile's own and holds only until the next read, so the samples are
        // copied at once.
        decoded.samples.insert(decoded.samples.end(), channels[0], channels[0] + read);
    }
    ov_clear(&vorbis);
    return decoded;
}

/// The loudness of 10 ms windows, as root mean squares.
std::vector<float> Envelope(const Decoded& sound) {
    // A hundred windows make a second, so the index of a window divided by 100 is its time. At
    // 16000 Hz a window has 160 samples.
    const std::size_t window = std::size_t(sound.rate / 100);
    std::vector<float> envelope;
    // A rest shorter than a window is left out.
    for (std::size_t at = 0; at + window <= sound.samples.size(); at += window) {
        double sum = 0;
        for (std::size_t i = at; i < at + window; ++i)
            sum += double(sound.samples[i]) * sound.samples[i];
        envelope.push_back(float(std::sqrt(sum / double(window))));
    }
    return envelope;
}

TEST(Narration, EachVoiceLastsAsLongAsItsClipAndEachCueIsHeardAtItsStart) {
    for (const Orvane::Skyloom::MovieRow& row : Orvane::Skyloom::MOVIE_ROWS) {
        const std::string movie(row.id), voiceOver(row.voice);
        SCOPED_TRACE(movie);
        const Manifest manifest = ReadManifest(Testing::SourceDir() / ("assets/source/movies/" + movie) / "movie.json");
        const std::vector<Cue> cues =
            ReadCues(Testing::DataDir() / ("resources/MovieTexts/" + movie + "Subtitles.txt"));
        const Decoded voice = DecodeVorbis(Testing::DataDir() / ("resources/Voice/" + voiceOver + ".ogg"));
        ASSERT_EQ(voice.channels, 1);
        // Compared in samples and not in seconds, so not even one may be missing or too many.
        ASSERT_EQ(std::int64_t(voice.samples.size()), manifest.Samples(voice.rate)) << "not as long as the clip";

        float loudest = 0;
        for (const float sample : voice.samples)
            loudest = std::max(loudest, std::abs(sample));

        // Speech is where a window is louder than 1 % of the loudest sample; it begins where one is louder than a
        // thousandth, since the "th" that starts "Three" is that soft, and is heard.
        const std::vector<float> envelope = Envelope(voice);
        // Held at zero for a cue that starts within the first 0.08 s, since a negative number has
        // no defined conversion to an unsigned index. 2.5 s is window 250.
        const auto windowAt = [&](double seconds) { return std::size_t(std::max(0.0, seconds) * 100); };
        const float quiet = loudest / 100, faint = loudest / 1000;
        ASSERT_FALSE(cues.empty());
        for (std::size_t i = 0; i < cues.size(); ++i) {
            SCOPED_TRACE(cues[i].key);
            // The 80 ms before a cue, about eight windows, must be quiet, or the end of the cue
            // before would run into it.
            const std::size_t before = windowAt(cues[i].start - 0.08), start = windowAt(cues[i].start);
            for (std::size_t w = before; w < start; ++w)
                EXPECT_LT(envelope[w], quiet) << "no silence before the cue, at " << w / 100.0 << " s";
            // The search for the first sound stops at the next cue, so that a cue without speech
            // cannot borrow the sound of its neighbour.
            const std::size_t end = i + 1 < cues.size() ? windowAt(cues[i + 1].start) : envelope.size();
            const auto onset = std::find_if(envelope.begin() + long(start), envelope.begin() + long(end),
                                            [&](float level) { return level >= faint; });
            // Must stop the test here, since the end of the search is no onset to measure from.
            ASSERT_NE(onset, envelope.begin() + long(end)) << "nothing is said";
            EXPECT_LE(double(onset - envelope.begin()) / 100 - cues[i].start, 0.1) << "heard late";
        }
    }
}

TEST(Narration, EveryVoiceOverIsAsLoudAsTheOthersAndPeaksBelowTheLimit) {
    // As the voice-overs are played: decoded from their lossy files.
    for (const Orvane::Skyloom::MovieRow& row : Orvane::Skyloom::MOVIE_ROWS) {
        const std::string movie(row.id), voiceOver(row.voice);
        const Decoded voice = DecodeVorbis(Testing::DataDir() / ("resources/Voice/" + voiceOver + ".ogg"));
        const Loudness loudness = MeasureLoudness(voice.samples, voice.rate);
        EXPECT_NEAR(loudness.integrated, VOICE_LOUDNESS, 1) << movie << " in LUFS";
        EXPECT_LE(loudness.truePeak, VOICE_TRUE_PEAK) << movie << " in dBTP";
        // Puts the measured values into the test report, where they can be read even when the test
        // passes.
        RecordProperty(movie + "_lufs", std::to_string(loudness.integrated));
        RecordProperty(movie + "_dbtp", std::to_string(loudness.truePeak));
    }
}

TEST(Narration, TheVoiceBreathesBetweenCuesWhereTheirTimesLeaveRoom) {
    const auto words = ReadStrings(Testing::SourceDir() / "assets/streaming/Localization/en_movies.strings");
    const std::string lexicon = ReadText(Testing::SourceDir() / "assets/source/movies/lexicon.scm");
    for (const Orvane::Skyloom::MovieRow& row : Orvane::Skyloom::MOVIE_ROWS) {
        const std::string movie(row.id), voiceOver(row.voice);
        SCOPED_TRACE(movie);
        const std::vector<Cue> cues =
            ReadCues(Testing::DataDir() / ("resources/MovieTexts/" + movie + "Subtitles.txt"));
        const Decoded voice = DecodeVorbis(Testing::DataDir() / ("resources/Voice/" + voiceOver + ".ogg"));
        const std::vector<float> envelope = Envelope(voice);
        // A thirtieth of the loudest window, about 30 dB below it, counts as silence here.
        const float quiet = *std::ranges::max_element(envelope) / 30;
        const Path titles = Testing::DataDir() / ("resources/MovieTexts/" + movie + "Titles.txt");
        // A movie may have no titles, and then only its manifest names new topics.
        const std::vector<Cue> headings = std::filesystem::exists(titles) ? ReadCues(titles) : std::vector<Cue>{};
        const std::vector<int> topics =
            ReadManifest(Testing::SourceDir() / ("assets/source/movies/" + movie + "/movie.json")).topics;
        int short_ = 0;
        // Starts at the second cue, since a breath lies between two.
        for (std::size_t i = 1; i < cues.size(); ++i) {
            // Back from the cue's start to the last sound of the one before.
            auto w = std::size_t(cues[i].start * 100);
            const auto from = w;
            while (w > 0 && envelope[w - 1] < quiet)
                --w;
            // For a cue at 12 s the walk starts at window 1200. If the last sound is in window
            // 1154, it stops at 1155, and the breath is 0.45 s.
            const double breath = double(from - w) / 100;
            EXPECT_GE(breath, 0.3) << cues[i].key << " follows the cue before it too closely";
            // A new heading comes with a new topic, and a longer breath; so does a cue that the movie names as one.
            const bool newTopic = std::ranges::find(topics, cues[i].number) != topics.end() ||
                                  std::ranges::any_of(headings, [&](const Cue& heading) {
                                      // A heading that appears up to a second after the cue starts
                                      // still counts as coming with it.
                                      return heading.start > cues[i - 1].start && heading.start <= cues[i].start + 1;
                                  });
            const double wanted = newTopic ? TOPIC_BREATH : BREATH;
            // The envelope has steps of 0.01 s, so a breath may measure up to two of them short.
            if (breath >= wanted - 0.02)
                continue;
            ++short_;
            // A shorter breath only where the cue before, spoken as quickly and with as short breaths between its
            // sentences as the bake may, still leaves no room for it; with a margin for the voice's pace, which its
            // length follows only roughly.
            const Speech quickest =
                SpeakSentences(words.at(cues[i - 1].key), lexicon, SPEECH_PACE / SHORTEST_SPEECH, SHORT_BREATH);
            // Say that the cues start 6 s apart and a breath of 0.6 s is wanted. If the quickest
            // speech takes 5.2 s, then 5.2 + 0.6 + 0.1 = 5.9 s is less than 6, so there was room
            // for the whole breath, and the test fails.
            EXPECT_GT(quickest.Seconds() + wanted + 0.1, cues[i].start - cues[i - 1].start)
                << cues[i].key << " follows after " << breath << " s, where there is room for " << wanted << " s";
        }
        RecordProperty(movie + "_short_breaths", short_);
    }
}

/// A tone of `seconds` at `amplitude`, in place of speech.
Speech Tone(double seconds, float amplitude, double hertz = 440) {
    Speech speech{.rate = 16000};
    speech.samples.resize(std::size_t(seconds * speech.rate));
    for (std::size_t i = 0; i < speech.samples.size(); ++i)
        speech.samples[i] = amplitude * float(std::sin(2 * M_PI * hertz * double(i) / speech.rate));
    return speech;
}

TEST(Narration, EachCueIsLevelledBeforeItIsPlacedAndTheTrackMeetsTheAim) {
    constexpr int RATE = 16000;
    // A cue is its number, its start and end in seconds, and its key. Each speech of 2 s ends well
    // before the next cue starts, so no length gets in the way of the levels.
    const std::vector<Cue> cues = {{1, 0.5, 3, "SOFT"}, {2, 3, 6, "LOUD"}, {3, 6, 9, "BRIGHT"}};
    // A hot cue no longer sets the level of the rest: all three come out equally loud.
    const std::vector speeches = {Tone(2, 0.02f), Tone(2, 0.8f), Tone(2, 0.1f, 3000)};
    const std::vector<float> track = PlaceSpeech("Movie09", cues, speeches, 10 * RATE, RATE);
    // The loudness of the track between two times in seconds.
    const auto part = [&](double from, double to) {
        return MeasureLoudness(std::span(track).subspan(std::size_t(from * RATE), std::size_t((to - from) * RATE)),
                               RATE);
    };
    // The tones differ 40 times in amplitude, about 32 dB. The third is also higher: loudness
    // weighs 3000 Hz more than 440 Hz, so levelling by amplitude alone would leave it too loud.
    const double first = part(cues[0].start, cues[0].start + 2).integrated;
    EXPECT_NEAR(first, VOICE_LOUDNESS, 1);
    for (const Cue& cue : cues)
        EXPECT_NEAR(part(cue.start, cue.start + 2).integrated, first, 0.1) << cue.key;
    // The silence between the cues does not pull this value down, because integrated loudness
    // leaves out the quiet blocks.
    const Loudness whole = MeasureLoudness(track, RATE);
    EXPECT_NEAR(whole.integrated, VOICE_LOUDNESS, 0.1);
    EXPECT_LE(whole.truePeak, CUE_TRUE_PEAK + 0.01);

    // A cue that would pass the peak at the aim stays below the peak, a little quieter.
    const std::vector spiky = {Tone(2, 0.02f), Tone(0.05, 0.9f), Tone(2, 0.02f)};
    std::vector<Speech> withSpike = {spiky[0], spiky[0], spiky[0]};
    // Puts a burst of 50 ms half a second into the soft tone, 45 times as strong. Raising the tone
    // to the aim would carry the burst far past the peak.
    withSpike[1].samples.insert(withSpike[1].samples.begin() + 8000, spiky[1].samples.begin(), spiky[1].samples.end());
    EXPECT_LE(MeasureLoudness(PlaceSpeech("Movie09", cues, withSpike, 10 * RATE, RATE), RATE).truePeak,
              CUE_TRUE_PEAK + 0.01);
}

TEST(Narration, LinesThatRunIntoTheNextFailTheBakeWithTheirLengths) {
    constexpr int RATE = 16000;
    const std::vector<Cue> cues = {{1, 0.5, 2, "FIRST"}, {2, 2, 3, "SECOND"}, {3, 3.5, 4, "THIRD"}};
    const auto speech = [](double seconds) { return Tone(seconds, 0.5f); };
    // The speeches end at 1.9, 3.2 and 3.9 s. The second passes its own cue's end at 3 s and is
    // still accepted: what limits a speech is the start of the next cue, or the end of the movie
    // for the last.
    const std::vector<float> track =
        PlaceSpeech("Movie09", cues, std::vector{speech(1.4), speech(1.2), speech(0.4)}, 4 * RATE, RATE);
    ASSERT_EQ(track.size(), std::size_t(4 * RATE));
    // The highest peak from one time up to, but not including, another.
    const auto loudestIn = [&](double from, double to) {
        float loudest = 0;
        for (std::size_t i = std::size_t(from * RATE); i < std::size_t(to * RATE); ++i)
            loudest = std::max(loudest, std::abs(track[i]));
        return loudest;
    };
    // Compared with exactly 0: levelling may not leave even a trace of sound outside the speech.
    EXPECT_EQ(loudestIn(0, 0.5), 0) << "silence before the first cue";
    EXPECT_GT(loudestIn(0.5, 0.51), 0.01f) << "heard at its start";
    EXPECT_GT(loudestIn(1.89, 1.9), 0.01f);
    EXPECT_EQ(loudestIn(1.9, 2), 0) << "and silent once it is said";
    EXPECT_GT(loudestIn(3.89, 3.9), 0.01f);

    EXPECT_THAT(
        [&] {
            // The first speech now ends at 1.95 s and the third at 3.95 s. Neither overlaps what
            // follows, but the 0.05 s left is too little, where 0.1 s was enough above. One error
            // names both cues, so that all the lines that are too long can be shortened in one go,
            // and leaves out the second, which fits.
            PlaceSpeech("Movie09", cues, std::vector{speech(1.45), speech(1.2), speech(0.45)}, 4 * RATE, RATE);
        },
        ThrowsMessage<std::runtime_error>(
            AllOf(HasSubstr("Movie09"), HasSubstr("cue 1 (FIRST) is spoken for 1.45 s from 0.500 s"),
                  HasSubstr("the next cue starts at 2.000 s"), HasSubstr("cue 3 (THIRD)"),
                  HasSubstr("the movie ends at 4.000 s"), testing::Not(HasSubstr("SECOND")))));
}

TEST(Narration, SentencesAreCutWhereANewOneBeginsAndACueIsSpokenNoQuickerThanItMustBe) {
    using Texts = std::vector<std::string>;
    // A new sentence needs a space after the mark and then a capital or a digit. So "2.5" stays
    // whole for want of a space, and "e.g. here" because of its small letter.
    EXPECT_EQ(Sentences("Next come the giants. Neptune is wide."),
              (Texts{"Next come the giants.", "Neptune is wide."}));
    EXPECT_EQ(Sentences("Why? And how! 2004 came."), (Texts{"Why?", "And how!", "2004 came."}));
    EXPECT_EQ(Sentences("About 2.5 times, e.g. here. done."), (Texts{"About 2.5 times, e.g. here. done."}));
    EXPECT_EQ(Sentences("One."), (Texts{"One."}));

    const struct {
        // The whole length as spoken at the normal pace, with the breaths between the sentences.
        double seconds;
        std::size_t sentences;
        double room, shortening, breath;
    } cases[] = {
        {4, 1, 5, 1, BREATH},           // room to spare
        {4, 1, 3.8, 0.95, BREATH},      // a twentieth quicker
        {4, 1, 2, 0.9, BREATH},         // no quicker than that: the breath after it is then shorter
        {4.5, 2, 4.3, 0.95, BREATH},    // the breath between its sentences is kept while it can be
        {4.5, 2, 3.95, 0.9, 0.35},      // and then narrowed
        {4.5, 2, 3, 0.9, SHORT_BREATH}, // but not below the voice's own pause
        {1, 3, 0.5, 1, BREATH},         // nothing voiced to shorten
    };
    for (const auto& c : cases) {
        // Only the voiced part is shortened, not the breaths. Two sentences in 4.5 s hold one
        // breath of 0.5 s and 4 s of voice: for a room of 4.3 s, 4 * 0.95 + 0.5 fits exactly. For
        // 3.95 s the voice stops at 4 * 0.9 = 3.6 s, and the breath gives way to 0.35 s.
        const Delivery delivery = FitSpeech(c.seconds, c.sentences, c.room);
        EXPECT_NEAR(delivery.shortening, c.shortening, 1e-9) << c.seconds << " in " << c.room;
        EXPECT_NEAR(delivery.breath, c.breath, 1e-9) << c.seconds << " in " << c.room;
    }
}

TEST(Narration, TheSoftStartAndEndOfASentenceAreKept) {
    // The "th" of "Three" is far quieter than the vowel after it, and so is the "th" that ends "Earth".
    for (const char* sentence : {"Three weeks into the Earth.", "So half is lit, as for the Earth."}) {
        SCOPED_TRACE(sentence);
        const Speech speech = Speak(sentence, "");
        // The soft "th" stays below this limit, so the first loud sample is in the vowel after it.
        // The 50 ms asked for before that sample are where the "th" must still be.
        const auto loud = [](float sample) { return std::abs(sample) > 0.01f; };
        const auto first = std::ranges::find_if(speech.samples, loud);
        // Searched from the back, so the distance from rbegin is the number of samples after the
        // last loud one.
        const auto last = std::ranges::find_if(speech.samples.rbegin(), speech.samples.rend(), loud);
        // Covers the search from the back too: if one sample is loud, both find one.
        ASSERT_NE(first, speech.samples.end());
        EXPECT_GE(double(first - speech.samples.begin()) / speech.rate, 0.05) << "the first sound is cut";
        EXPECT_GE(double(last - speech.samples.rbegin()) / speech.rate, 0.05) << "the last sound is cut";
        // But the voice's own pauses are not kept.
        EXPECT_LE(double(first - speech.samples.begin()) / speech.rate, 0.2);
        EXPECT_LE(double(last - speech.samples.rbegin()) / speech.rate, 0.3);
    }
}

TEST(Narration, EveryNarratedWordIsInTheVoicesDictionaryOrTheLexicon) {
    // A word that neither holds is said as festival guesses from its letters: "vapour" came out "vay-pore".
    std::set<std::string> words;
    for (const auto& [key, text] :
         ReadStrings(Testing::SourceDir() / "assets/streaming/Localization/en_movies.strings")) {
        // Of the movies' strings, only those with "_LINE" in their key are checked as narration.
        if (key.find("_LINE") == std::string::npos)
            continue;
        std::string word;
        // The added space ends the last word, which would otherwise never be stored.
        for (const char c : text + " ") {
            // An apostrophe belongs to a word only after its first letter, so an opening quote is
            // left out. The cast is needed because isalpha is undefined for the negative values
            // that bytes outside ASCII may have as char.
            if (std::isalpha(static_cast<unsigned char>(c)) || (c == '\'' && !word.empty())) {
                word += c;
                continue;
            }
            // The voice says "Cassini's" as "Cassini" and a "z".
            if (word.ends_with("'s"))
                word.resize(word.size() - 2);
            // What is left at the end is a closing quote or a plural's apostrophe: "planets'" is
            // looked up as "planets".
            while (!word.empty() && word.back() == '\'')
                word.pop_back();
            if (!word.empty())
                words.insert(word);
            word.clear();
        }
    }
    // Without this, a change in the keys could leave no words to check, and the test would pass on
    // nothing.
    ASSERT_GT(words.size(), 500u);
    const Testing::TemporaryFolder folder;
    // Choosing the voice also selects its dictionary, so this must come before the lexicon that
    // adds to it.
    std::string script =
        "(voice_cmu_us_slt_arctic_hts)\n" + ReadText(Testing::SourceDir() / "assets/source/movies/lexicon.scm");
    // Festival prints a word only if the lookup finds no entry for it, so empty output means that
    // every word is known, and any other output is the list of those to add.
    for (const std::string& word : words)
        script += fmt::format("\n(if (not (lex.lookup_all {0})) (format t \"%s\\n\" {0}))", SchemeString(word));
    ASSERT_FALSE(Engine::Files::WriteAtomically(folder / "words.scm", script + "\n"));
    EXPECT_EQ(RunProgram({"festival", "--batch", (folder / "words.scm").string()}), "")
        << "the voice would guess these words from their letters: give each its phones in lexicon.scm";
}

// One accent: the units and the barycentre end as the voice says "center", whatever their British spelling, in the
// singular and the plural, and "upright" is stressed on its first syllable.
TEST(Narration, TheLexiconSaysTheUnitsAsTheVoiceSaysCenterAndStressesUprightFirst) {
    const Testing::TemporaryFolder folder;
    std::string script =
        "(voice_cmu_us_slt_arctic_hts)\n" + ReadText(Testing::SourceDir() / "assets/source/movies/lexicon.scm");
    // Each syllable is a list of phones with its stress: 1 for the main one, 2 for a secondary one
    // and 0 for none. The pairs are in a vector and not in a map, because the answers are matched
    // to them by position.
    const std::vector<std::pair<std::string, std::string>> words = {
        {"center", "(((s eh n) 1) ((t er) 0))"},
        {"kilometre", "(((k ih) 1) ((l ax) 0) ((m iy) 1) ((t er) 0))"},
        {"kilometres", "(((k ih) 1) ((l ax) 0) ((m iy) 1) ((t er z) 0))"},
        {"metre", "(((m iy) 1) ((t er) 0))"},
        {"metres", "(((m iy) 1) ((t er z) 0))"},
        {"centimetre", "(((s eh n) 1) ((t ih) 0) ((m iy) 2) ((t er) 0))"},
        {"centimetres", "(((s eh n) 1) ((t ih) 0) ((m iy) 2) ((t er z) 0))"},
        {"centre", "(((s eh n) 1) ((t er) 0))"},
        {"barycentre", "(((b ae) 1) ((r ih) 0) ((s eh n) 2) ((t er) 0))"},
        {"upright", "(((ah p) 1) ((r ay t) 2))"},
    };
    // An entry holds the word, its part of speech and its syllables; caddr takes the third.
    for (const auto& [word, phones] : words)
        script += fmt::format("\n(format t \"%l\\n\" (caddr (lex.lookup {} nil)))", SchemeString(word));
    ASSERT_FALSE(Engine::Files::WriteAtomically(folder / "units.scm", script + "\n"));
    const std::string said = RunProgram({"festival", "--batch", (folder / "units.scm").string()});
    std::vector<std::string> lines;
    // Each answer ends with a line break, so whatever follows the last one is not an answer.
    for (std::size_t at = 0, end = 0; (end = said.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(said.substr(at, end - at));
    // Stops here if an answer is missing or there is one too many, since the loop below indexes
    // both lists alike.
    ASSERT_EQ(lines.size(), words.size()) << said;
    for (std::size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(lines[i], words[i].second) << words[i].first;
}

TEST(Narration, QuotesAndBackslashesInAWordStayInsideItsSchemeString) {
    // The raw strings need a delimiter of their own, as the expected text holds a bracket followed
    // by a quote, which would end a plain one.
    EXPECT_EQ(SchemeString(R"x(It said "hi" \ (twice))x"), R"x("It said \"hi\" \\ (twice)")x");
    // The same characters go through the voice itself. The single quote at the end would close the
    // Scheme string early if it were not escaped, and a length above a second shows that the
    // sentence was spoken.
    const Speech speech = Speak(R"x(A "quoted" word, a \ and a ")x", "");
    EXPECT_EQ(speech.rate, SPEECH_RATE);
    EXPECT_GT(speech.Seconds(), 1.0);
}

TEST(Narration, MalformedCueFilesAndTablesArePointedOutByLine) {
    const Testing::TemporaryFolder folder;
    // Returns the path, so that a file can be written and read in one expression.
    const auto write = [&](const std::string& name, const std::string& text) {
        EXPECT_FALSE(Engine::Files::WriteAtomically(folder / name, text));
        return folder / name;
    };
    // Mixes both kinds of line ends, has blank lines before and between the cues, and no line
    // break at the end. The two lines of the first text are joined by a space, and 01:00:09,250 is
    // 3600 + 9.25 s.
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
    // A quote left open, a key without quotes, a missing semicolon, and a key given twice, which
    // is an error even though each line is well formed.
    for (const char* text :
         {"\"A\" = \"open;\n", "A = \"x\";\n", "\"A\" = \"x\"\n", "\"A\" = \"x\";\n\"A\" = \"y\";\n"})
        EXPECT_THROW(ReadStrings(write("bad.strings", text)), SourceError) << text;
}

} // namespace
} // namespace Bake
