/// Speaks English text with festival and its HTS voice, as a subprocess. Any thread may call these.
#pragma once

#include "bake/framework/io.h"

namespace Bake {

/// Mono samples from -1 to 1.
struct Speech {
    int rate = 0;
    std::vector<float> samples;

    double Seconds() const { return double(samples.size()) / rate; }
};

/// The sample rate of every speech: 2,000 samples to a frame at 24 frames a second.
constexpr int SPEECH_RATE = 48000;
/// How much slower than the voice's own pace the narration is spoken, as the voice's rate factor.
constexpr double SPEECH_PACE = 0.82;

/// `text` as a Scheme string literal, quotes and backslashes escaped.
std::string SchemeString(std::string_view text);

/// Runs a program found on the PATH with these arguments, and answers what it wrote to its standard output. Nothing
/// goes through a shell. Throws with the tail of its error output if it cannot start or fails.
std::string RunProgram(const std::vector<std::string>& arguments);

/// The installed versions of Debian packages, as one line each of "package version"; throws if one is missing.
std::string PackageVersions(const std::vector<std::string>& packages);

/// `text` spoken at `SPEECH_RATE` and `pace`, with `lexicon` (festival's `lex.add.entry` calls) taking precedence over
/// the voice's own dictionary. The pauses that the voice puts before and after the words are cut off.
Speech Speak(std::string_view text, std::string_view lexicon, double pace = SPEECH_PACE);

/// The sentences of `text`, each with its closing mark: it is cut after a full stop, question or exclamation mark that
/// a space and a capital letter or a digit follow.
std::vector<std::string> Sentences(std::string_view text);

/// Each sentence of `text` spoken on its own, with `breath` seconds of silence between them: the voice's own pause
/// at a full stop is a quarter of a second, too short to breathe.
Speech SpeakSentences(std::string_view text, std::string_view lexicon, double pace, double breath);

/// Cuts the voice's pauses off either end: everything before 10 ms ahead of `from` seconds, where festival says the
/// first word begins, and after 50 ms past `to`, where the last one ends. Where a level decided it, the soft start of a
/// "th", "f", "s" or "h" fell below it and was cut: "three" began "ree".
void KeepWords(Speech& speech, double from, double to);

/// 16-bit PCM mono WAV, as festival writes it.
Speech ReadWav(std::span<const std::uint8_t> wav);

} // namespace Bake
