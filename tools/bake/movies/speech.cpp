/*
 * Turns narration into samples by writing a Scheme script for festival, running it as a child
 * process and reading back the WAV file it saves. SpeakSentences calls Speak once for each
 * sentence, and Speak goes through RunProgram, ReadWav and KeepWords in that order, because the
 * word times that festival prints count from the start of the uncut sound. The processes exchange
 * data through files in scratch folders, which live until the function that made them returns or
 * throws. Calls share no state, and failures surface as exceptions.
 */
#include "bake/movies/speech.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fmt/core.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Bake {
namespace {

namespace fs = std::filesystem;

/// A folder of its own for one subprocess's files, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp needs the six X's at the end and overwrites them in place, so the pattern is a
        // mutable string and holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "skyloom-voice-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "cannot make a scratch folder");
        _path = pattern;
    }
    ~ScratchFolder() {
        // The overload with an error code keeps the destructor from throwing, which would end the
        // program if it ran while another exception unwinds.
        std::error_code ignored;
        fs::remove_all(_path, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the other still uses it.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const Path& Get() const { return _path; }

private:
    Path _path;
};

// Reads `count` bytes, at most 4, lowest byte first: 80 BB 00 00 gives 0xBB80, which is 48000. The
// caller makes sure that they lie within `bytes`.
std::uint32_t Little(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = value << 8 | bytes[at + std::size_t(i)];
    return value;
}

std::string Tail(const std::string& text, std::size_t length) {
    return text.size() <= length ? text : "..." + text.substr(text.size() - length);
}

} // namespace

std::string SchemeString(std::string_view text) {
    std::string literal = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            literal += '\\';
        literal += c;
    }
    return literal + '"';
}

std::string RunProgram(const std::vector<std::string>& arguments) {
    const ScratchFolder scratch;
    // Files rather than pipes let the child write any amount to both streams without blocking on a
    // reader.
    const std::string out = (scratch.Get() / "stdout").string(), err = (scratch.Get() / "stderr").string();
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    // The pointers borrow from `arguments`, which must stay unchanged until the spawn. It must
    // hold at least the program's name, as argv[0] is what gets looked up.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A child that reads its input meets the end of file at once instead of waiting on the
    // terminal.
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t child = 0;
    // The error comes back as the result and not in errno, so it is what the exception below
    // carries.
    const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        throw std::system_error(error, std::generic_category(), "cannot run " + arguments[0]);
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR only means waiting
    // again.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "cannot wait for " + arguments[0]);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(fmt::format("{} failed ({}): {}", arguments[0],
                                             WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                               : "killed by signal " + std::to_string(WTERMSIG(status)),
                                             Tail(ReadText(err), 600)));
    }
    return ReadText(out);
}

std::string PackageVersions(const std::vector<std::string>& packages) {
    // The doubled backslash leaves \n for dpkg-query itself to expand, as it does the ${} fields.
    // With no packages named it would list every installed one.
    std::vector<std::string> arguments = {"dpkg-query", "--show", "--showformat=${Package} ${Version}\\n"};
    arguments.insert(arguments.end(), packages.begin(), packages.end());
    return RunProgram(arguments);
}

Speech Speak(std::string_view text, std::string_view lexicon, double pace) {
    const ScratchFolder scratch;
    const Path script = scratch.Get() / "speak.scm", wav = scratch.Get() / "speech.wav";
    // The voice comes first because choosing it sets the engine parameters and the lexicon that
    // the next two lines add to. `lexicon` goes in as code, while the text and the path go in as
    // string literals.
    const std::string commands =
        fmt::format("(voice_cmu_us_slt_arctic_hts)\n"
                    "(set! hts_engine_params (append hts_engine_params (list (list \"-r\" {}))))\n"
                    "{}\n"
                    "(define utterance (eval (list 'Utterance 'Text {})))\n"
                    "(utt.synth utterance)\n"
                    "(utt.wave.resample utterance {})\n"
                    "(utt.save.wave utterance {} 'riff)\n"
                    // Where the words begin and end: after the first phone if it is the voice's pause, and before the
                    // last one if that is.
                    "(define segments (utt.relation.items utterance 'Segment))\n"
                    "(define final (nth (- (length segments) 1) segments))\n"
                    "(format t \"words %f %f\\n\"\n"
                    "  (if (string-equal (item.name (car segments)) \"pau\") (item.feat (car segments) \"end\") 0)\n"
                    "  (if (string-equal (item.name final) \"pau\") (item.feat final \"segment_start\")\n"
                    "    (item.feat final \"end\")))\n",
                    pace, lexicon, SchemeString(text), SPEECH_RATE, SchemeString(wav.string()));
    if (const std::error_code error = Engine::Files::WriteAtomically(script, commands))
        throw std::system_error(error, script.string());
    const std::string said = RunProgram({"festival", "--batch", script.string()});
    Speech speech = ReadWav(ReadBytes(wav));
    if (speech.rate != SPEECH_RATE)
        throw std::runtime_error(fmt::format("festival spoke at {} Hz, not {}", speech.rate, SPEECH_RATE));
    double from = 0, to = 0;
    // The last match counts, since anything printed earlier in the script's run may hold the same
    // word.
    const auto at = said.rfind("words ");
    if (at == std::string::npos || std::sscanf(said.c_str() + at, "words %lf %lf", &from, &to) != 2)
        throw std::runtime_error(fmt::format("festival did not say where the words of \"{}\" are", text));
    KeepWords(speech, from, to);
    if (speech.samples.empty())
        throw std::runtime_error(fmt::format("festival said nothing for \"{}\"", text));
    return speech;
}

std::vector<std::string> Sentences(std::string_view text) {
    std::vector<std::string> sentences;
    std::size_t start = 0;
    // Comparing i + 2 keeps both look-ahead characters in range, even for an empty text. "It is
    // 3.5 km. Go on." is cut only after "km.", and the final "Go on." is added after the loop.
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const char next = text[i + 2];
        const bool opens = (next >= 'A' && next <= 'Z') || (next >= '0' && next <= '9');
        if ((text[i] == '.' || text[i] == '?' || text[i] == '!') && text[i + 1] == ' ' && opens) {
            sentences.emplace_back(text.substr(start, i + 1 - start));
            start = i + 2;
        }
    }
    if (start < text.size())
        sentences.emplace_back(text.substr(start));
    return sentences;
}

Speech SpeakSentences(std::string_view text, std::string_view lexicon, double pace, double breath) {
    Speech joined{.rate = SPEECH_RATE};
    for (const std::string& sentence : Sentences(text)) {
        // Speak throws rather than return no samples, so this holds from the second sentence on
        // and no silence leads the result. A breath of 0.5 s adds 24,000 samples.
        if (!joined.samples.empty())
            joined.samples.resize(joined.samples.size() + std::size_t(std::lround(breath * SPEECH_RATE)), 0.0f);
        const Speech spoken = Speak(sentence, lexicon, pace);
        joined.samples.insert(joined.samples.end(), spoken.samples.begin(), spoken.samples.end());
    }
    return joined;
}

void KeepWords(Speech& speech, double from, double to) {
    const auto sample = [&](double seconds) {
        return std::size_t(std::clamp<long long>(std::llround(seconds * speech.rate), 0,
                                                 static_cast<long long>(speech.samples.size())));
    };
    // At 48,000 Hz, words from 0.2 s to 1.0 s keep samples 9,120 up to 50,400. A start at 0 would
    // give -480, which the clamp raises to 0.
    const std::size_t begin = sample(from - 0.01), end = sample(to + 0.05);
    speech.samples = begin < end
                         ? std::vector<float>(speech.samples.begin() + long(begin), speech.samples.begin() + long(end))
                         : std::vector<float>();
}

// Walks the chunks that follow the 12-byte RIFF header and returns at the first "data" chunk, so
// "fmt " has to come before it. Chunks of other kinds are skipped.
Speech ReadWav(std::span<const std::uint8_t> wav) {
    const auto tag = [&](std::size_t at, std::string_view name) {
        return at + name.size() <= wav.size() && std::equal(name.begin(), name.end(), wav.begin() + long(at));
    };
    if (!tag(0, "RIFF") || !tag(8, "WAVE"))
        throw std::runtime_error("not a WAV file");
    Speech speech;
    bool isPcm16Mono = false;
    for (std::size_t at = 12; at + 8 <= wav.size();) {
        // A chunk that claims more than the file holds is cut to what is left. The loop's
        // condition keeps this subtraction from wrapping below zero.
        const std::size_t size = std::min<std::size_t>(Little(wav, at + 4, 4), wav.size() - at - 8);
        const std::size_t body = at + 8;
        if (tag(at, "fmt ") && size >= 16) {
            isPcm16Mono = Little(wav, body, 2) == 1 && Little(wav, body + 2, 2) == 1 && Little(wav, body + 14, 2) == 16;
            speech.rate = int(Little(wav, body + 4, 4));
        } else if (tag(at, "data")) {
            if (!isPcm16Mono || speech.rate <= 0)
                throw std::runtime_error("the WAV file is not 16-bit PCM mono");
            // An odd last byte is dropped. Dividing by 32768 maps -32768 to exactly -1 and 32767
            // to just under 1.
            for (std::size_t i = body; i + 1 < body + size; i += 2)
                speech.samples.push_back(float(std::int16_t(Little(wav, i, 2))) / 32768.0f);
            return speech;
        }
        // Chunks are padded to an even length, which their size leaves out: one at 36 with 5 bytes
        // is followed by the next at 50.
        at = body + size + size % 2;
    }
    throw std::runtime_error("the WAV file holds no samples");
}

} // namespace Bake
