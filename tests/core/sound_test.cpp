/*
 * Plays sounds through the scripted host, which records what was started, at which volume and from
 * where, so that most checks need no device. Wav builds small files in memory and the Sound
 * fixture packages them with their list before a test runs. Simulated time moves only through the
 * driver, so fades and clip ends can be placed between two waits. The last test replaces the
 * recorder by the real mixer and reads what it wrote to disk.
 */
#include "core/core_fixture.h"
#include "core/sound/audio.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "host/mixer_audio.h"

using namespace Orvane;
using Engine::AudioClip;

namespace {

/// Mono, 44.1 kHz, 16 bits: each level for a tenth of a second.
std::string Wav(std::initializer_list<int> levels) {
    std::string wav;
    // Writes the low byte first, as WAV requires: 44100 in four bytes becomes 44 AC 00 00.
    const auto add = [&](std::initializer_list<std::size_t> numbers, int bytes) {
        for (const std::size_t number : numbers)
            for (int i = 0; i < bytes; ++i)
                wav += char(number >> 8 * i);
    };
    // A tenth of a second is 4410 samples of two bytes each.
    const std::size_t size = levels.size() * 8820;
    wav += "RIFF";
    // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes are added to
    // the data.
    add({size + 36}, 4);
    wav += "WAVEfmt ";
    // Two of these numbers hold a pair of 16-bit fields, low half first: 0x10001 is PCM with one
    // channel, 0x100002 is 2 bytes per frame with 16 bits per sample.
    add({16, 0x10001, 44100, 88200, 0x100002}, 4);
    wav += "data";
    add({size}, 4);
    for (const int level : levels)
        for (int i = 0; i < 4410; ++i)
            add({std::size_t(level)}, 2);
    return wav;
}

class Sound : public Testing::CoreFixture {
protected:
    Sound() {
        // Only the names get a file below; the 1 in the list has none.
        Package("resources/Sounds/sounds.json", R"({"Buttons": ["a", 1, "b"], "Background": ["c", "d"]})");
        for (const std::string name : {"Buttons/a", "Buttons/b", "Background/c", "Background/d"})
            Package("resources/Sounds/" + name + ".wav", Wav({1000, 2000, 3000}));
    }

    std::deque<Testing::ScriptedAudio::Played>& played = host.audio.played;
};

} // namespace

TEST_F(Sound, ClicksOverlapAndNeverRepeat) {
    for (int i = 0; i < 6; ++i)
        Audio::PlayClick();
    // The seventh click comes with the sounds switched off and must leave no record, hence the
    // count of 6.
    Audio::Hooks().IsSoundsOn = [] { return false; };
    Audio::PlayClick();
    ASSERT_EQ(played.size(), 6);
    for (int i = 1; i < 6; ++i)
        EXPECT_NE(played[i].name, played[i - 1].name);
    EXPECT_FALSE(played[0].stopped);
    EXPECT_FLOAT_EQ(played[0].playback.volume, Audio::VOLUME_SCALE);
}

TEST_F(Sound, MusicFadesOutComesBackAndRestsWithTheApp) {
    bool on = true;
    Audio::Hooks().IsMusicOn = [&] { return on; };
    Audio::Launch();
    ASSERT_TRUE(driver.StepUntil([&] { return played.size() == 1; }));
    on = false;
    // The fade takes about a second: half the volume is left after 0.5 s, and after 1.1 s the
    // piece has stopped. The music volume is then back at 1, ready for the next piece.
    driver.Wait(0.5);
    EXPECT_NEAR(played[0].playback.volume, 0.5, 0.05);
    driver.Wait(0.6);
    EXPECT_TRUE(played[0].stopped);
    EXPECT_EQ(Audio::Volume(), 1);
    on = true;
    ASSERT_TRUE(driver.StepUntil([&] { return played.size() == 2; }));
    EXPECT_NE(played[1].name, played[0].name);

    driver.Send(Engine::AppEvent::Paused);
    driver.Send(Engine::AppEvent::Resumed);
    // After the return the music is still silent at 1.9 s and at full volume by 3.2 s, with the
    // same piece as before.
    driver.Wait(1.9);
    EXPECT_EQ(played.back().playback.volume, 0);
    driver.Wait(1.3);
    EXPECT_EQ(played.back().playback.volume, 1);
    EXPECT_EQ(played.back().name, played[1].name);
}

TEST_F(Sound, TheMusicStaysLoweredUnderAVoiceUntilTheSceneIsLeft) {
    bool on = true;
    Audio::Hooks().IsMusicOn = [&] { return on; };
    Audio::Launch();
    ASSERT_TRUE(driver.StepUntil([&] { return played.size() == 1; }));
    // Ducking is a factor of its own on top of the music volume: 1 times 0.3 reaches the player,
    // while Audio::Volume stays at 1.
    Audio::SetDucking(0.3f);
    EXPECT_FLOAT_EQ(played[0].playback.volume, 0.3f);

    // The fade-in after the app comes back, and a new piece after the music was switched off and on.
    driver.Send(Engine::AppEvent::Paused);
    driver.Send(Engine::AppEvent::Resumed);
    driver.Wait(3.5);
    EXPECT_FLOAT_EQ(Audio::Volume(), 1);
    EXPECT_FLOAT_EQ(played.back().playback.volume, 0.3f);
    on = false;
    driver.Wait(1.2);
    ASSERT_TRUE(played.back().stopped);
    // The count is read here and not assumed, so the check does not depend on how many records the
    // pause left.
    const std::size_t before = played.size();
    on = true;
    ASSERT_TRUE(driver.StepUntil([&] { return played.size() > before; }));
    EXPECT_FLOAT_EQ(played.back().playback.volume, 0.3f);

    Audio::SetDucking(1);
    EXPECT_FLOAT_EQ(played.back().playback.volume, 1);
    Audio::SetDucking(0.3f);
    Engine::Scene::Register("Elsewhere", [] {});
    Engine::Scene::Load("Elsewhere");
    driver.Step();
    EXPECT_FLOAT_EQ(Audio::Ducking(), 1);
    EXPECT_FLOAT_EQ(played.back().playback.volume, 1);
}

TEST_F(Sound, ASourcePausesSeeksAndEnds) {
    // Thirty bytes end inside the header, and such a file gives no clip.
    Package("resources/Sounds/cut.wav", Wav({1}).substr(0, 30));
    EXPECT_EQ(AudioClip::Load("Sounds/cut"), nullptr);
    auto& source = Engine::SceneObject::Create("Voice").AddComponent<Engine::AudioSource>();
    source.SetClip(AudioClip::Load("Sounds/Buttons/a"));
    source.Play();
    driver.Wait(0.1);
    source.Pause();
    driver.Wait(1);
    source.Play();
    // The second spent paused does not count, so playing goes on at 0.1 s.
    EXPECT_NEAR(played.back().playback.fromSeconds, 0.1, 1e-6);
    // The clip lasts 0.3 s, so from 0.25 s only 0.05 s are left and the next wait passes its end.
    source.Seek(0.25);
    EXPECT_TRUE(source.IsPlaying());
    driver.Wait(0.1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(Sound, ALoopStartedMidwayReachesTheDiskDriver) {
    const auto output = host.home / "output.raw";
    // SDL reads both variables when its audio starts, so they must be set before the device is
    // made.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    Desktop::MixerAudio device;
    host.services.audio = &device;
    // At half volume the levels become 500, 1000 and 1500. Starting at 0.1 s skips the first, so
    // 1000 and 1500 are heard, then the loop comes round to 500 and 1000.
    const auto voice = AudioClip::Load("Sounds/Buttons/a")->Play({.volume = 0.5f, .loop = true, .fromSeconds = 0.1});
    std::vector<int> levels;
    ASSERT_TRUE(driver.StepUntil([&] {
        const Engine::Bytes bytes = Utils::ReadAllBytes(output);
        // Each pass reads the growing file from its beginning, so the list starts over as well.
        // The 0 stands for the silence before the sound.
        levels = {0};
        // Joins two bytes, low one first, and rounds to tens so that small deviations of the mixer
        // vanish: 1003 becomes 1000. Equal neighbours count once, which leaves only the changes of
        // level.
        for (std::size_t i = 0; i + 1 < bytes.size() && levels.size() < 5; i += 2)
            if (const int level = ((bytes[i] | bytes[i + 1] << 8) + 5) / 10 * 10; level != levels.back())
                levels.push_back(level);
        return levels.size() == 5;
    }));
    EXPECT_THAT(levels, testing::ElementsAre(0, 1000, 1500, 500, 1000));
}
