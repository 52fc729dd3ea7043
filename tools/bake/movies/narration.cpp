// The guided movies' voice-overs: festival speaks each subtitle cue's English words, and the cues' speech is laid on a
// silent track as long as the movie's clip, at the cues' start times.
#include "bake/framework/job.h"
#include "bake/movies/cues.h"
#include "bake/movies/speech.h"
#include "bake/movies/voice_track.h"

#include <algorithm>
#include <cstring>
#include <fmt/core.h>
#include <future>

namespace Bake {
namespace {

namespace fs = std::filesystem;

const Path VOICE_FOLDER = "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts";
const std::vector<std::string> VOICE_PACKAGES = {"festival", "festvox-us-slt-hts"};
/// Ogg Vorbis at this rate keeps speech clear, with some 8 MB for all the movies' narration.
constexpr int VOICE_BITS_PER_SECOND = 48000;
/// What a cue's job leaves for its movie's job: `SPEECH_RATE` float samples in the machine's byte order.
constexpr const char* SPEECH_FILE = "speech.f32";

struct Paths {
    Path lexicon, cueFolder, table;
};

void WriteSpeech(const Output& output, const Speech& speech) {
    output.Write(SPEECH_FILE, std::span(reinterpret_cast<const std::uint8_t*>(speech.samples.data()),
                                        speech.samples.size() * sizeof(float)));
}

Speech ReadSpeech(const Path& file) {
    const Engine::Bytes bytes = ReadBytes(file);
    Speech speech{.rate = SPEECH_RATE, .samples = std::vector<float>(bytes.size() / sizeof(float))};
    std::memcpy(speech.samples.data(), bytes.data(), speech.samples.size() * sizeof(float));
    return speech;
}

/// Whether a heading comes up with the cue that starts at `next`, after the one that starts at `previous`: the topic
/// changes there, and the narration takes a longer breath.
bool TopicChanges(std::span<const Cue> headings, double previous, double next) {
    return std::ranges::any_of(
        headings, [&](const Cue& heading) { return heading.start > previous && heading.start <= next + 1; });
}

/// "Movie04" speaks into "Voice/audio04".
std::string VoiceName(const std::string& movie) {
    return "resources/Voice/audio" + movie.substr(movie.size() - 2) + ".ogg";
}

void AddMovie(JobList& jobs, const Paths& paths, const std::string& movie, const Path& manifest, const Path& cueFile,
              const Path& titleFile, const std::map<std::string, std::string>& words, const std::string& versions) {
    const std::string family = "movies/" + movie;
    std::vector<std::string> lineJobs;
    std::map<std::string, std::string> spoken;
    for (const Cue& cue : ReadCues(cueFile)) {
        const auto text = words.find(cue.key);
        if (text == words.end()) {
            throw std::runtime_error(fmt::format("{}: cue {} says {}, which {} does not hold", cueFile.string(),
                                                 cue.number, cue.key, paths.table.string()));
        }
        const std::string name = family + "/" + cue.key;
        if (std::ranges::find(lineJobs, name) != lineJobs.end())
            continue;
        lineJobs.push_back(name);
        spoken[cue.key] = text->second;
        jobs.Add({.name = name,
                  .inputs = {paths.lexicon},
                  .variant = fmt::format("{}pace {} breath {}\n{}", versions, SPEECH_PACE, BREATH, text->second),
                  .run =
                      [words = text->second, lexicon = paths.lexicon](const Output& output) {
                          WriteSpeech(output, SpeakSentences(words, ReadText(lexicon), SPEECH_PACE, BREATH));
                      },
                  .intermediate = true});
    }
    std::string allWords;
    for (const auto& [key, text] : spoken)
        allWords += key + " = " + text + "\n";
    const auto run = [=](const Output& output) {
        const std::vector<Cue> cues = ReadCues(cueFile);
        const std::vector<Cue> headings = fs::exists(titleFile) ? ReadCues(titleFile) : std::vector<Cue>{};
        std::vector<Speech> speeches;
        speeches.reserve(cues.size());
        for (const Cue& cue : cues)
            speeches.push_back(ReadSpeech(output.Needed(family + "/" + cue.key) / SPEECH_FILE));
        const Manifest manifested = ReadManifest(manifest);
        const std::int64_t samples = manifested.Samples(SPEECH_RATE);
        const double length = double(samples) / SPEECH_RATE;

        // A cue that leaves too short a breath before the next is spoken again, a little quicker, on threads of its
        // own.
        const std::string lexicon = ReadText(paths.lexicon);
        std::vector<std::pair<std::size_t, std::future<Speech>>> refitted;
        for (std::size_t i = 0; i < cues.size(); ++i) {
            const bool isLast = i + 1 == cues.size();
            const double breath =
                isLast ? GAP_AFTER_SPEECH
                : TopicChanges(headings, cues[i].start, cues[i + 1].start) ||
                        std::ranges::find(manifested.topics, cues[i + 1].number) != manifested.topics.end()
                    ? TOPIC_BREATH
                    : BREATH;
            const double room = (isLast ? length : cues[i + 1].start) - breath - cues[i].start;
            const std::string& text = spoken.at(cues[i].key);
            // The voice's length follows its pace only roughly: a respoken cue aims a little short.
            const Delivery delivery = speeches[i].Seconds() <= room
                                          ? Delivery{}
                                          : FitSpeech(speeches[i].Seconds(), Sentences(text).size(), room - 0.05);
            if (delivery.shortening < 1) {
                refitted.emplace_back(i, std::async(std::launch::async, [&text, &lexicon, delivery] {
                                          return SpeakSentences(text, lexicon, SPEECH_PACE / delivery.shortening,
                                                                delivery.breath);
                                      }));
            }
        }
        for (auto& [i, speech] : refitted)
            speeches[i] = speech.get();
        const std::vector<float> track = PlaceSpeech(movie, cues, speeches, samples, SPEECH_RATE);
        output.Write(VoiceName(movie), EncodeVorbis(track, SPEECH_RATE, VOICE_BITS_PER_SECOND, 1));
    };
    jobs.Add({.name = family,
              .inputs = {manifest, cueFile, titleFile, paths.lexicon},
              .needs = lineJobs,
              .variant = fmt::format("{}pace {} breaths {} {} shortest {}\n{}", versions, SPEECH_PACE, BREATH,
                                     TOPIC_BREATH, SHORTEST_SPEECH, allWords),
              .run = run});
}

} // namespace

void AddNarrationJobs(JobList& jobs) {
    const Path source = jobs.GetSettings().source;
    const Paths paths{.lexicon = jobs.Source("movies/lexicon.scm"),
                      .cueFolder = source / "assets/resources/MovieTexts",
                      .table = source / "assets/streaming/Localization/en_movies.strings"};
    if (!jobs.HasPackage("festival", "/usr/bin/festival") || !jobs.HasPackage("festvox-us-slt-hts", VOICE_FOLDER))
        return;
    const std::string versions = PackageVersions(VOICE_PACKAGES);
    const std::map<std::string, std::string> words = ReadStrings(paths.table);

    std::vector<Path> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(jobs.Source("movies"))) {
        if (entry.is_directory())
            folders.push_back(entry.path());
    }
    std::ranges::sort(folders);
    for (const Path& folder : folders) {
        // Every movie with a manifest and subtitles is spoken.
        const std::string movie = folder.filename().string();
        const Path manifest = folder / "movie.json", cueFile = paths.cueFolder / (movie + "Subtitles.txt");
        const Path titleFile = paths.cueFolder / (movie + "Titles.txt");
        if (fs::exists(manifest) && fs::exists(cueFile))
            AddMovie(jobs, paths, movie, manifest, cueFile, titleFile, words, versions);
    }
}

} // namespace Bake
