/*
 * Plays background music and one-shot interface sounds through two audio sources of one component.
 * The catalogue turns a category into a sound name; music is then loaded on another thread and
 * taken up by the frame update, while one-shots load at once and stay cached. The same update
 * moves the volume fade, starts new music after silence and fades it out when the music hook says
 * off. Static calls reach the component through a handle that, like the hooks, is an application
 * service made by MakeAudioParts.
 */
#include "core/sound/audio.h"

#include "engine/resources/resources.h"
#include "engine/runtime/application.h"
#include "engine/scene/scene.h"
#include "engine/scene/time.h"

namespace Orvane {

using Engine::AudioClip;
using MathLib::Curve;

namespace {

constexpr std::string_view MUSIC_CATEGORY = "Background";
constexpr float SILENCE_SECONDS = 0.2f;
constexpr float FADE_SECONDS = 1;
constexpr float FADED_OUT_VOLUME = 0.01f;
constexpr double RESUME_DELAY_SECONDS = 2;

Engine::Handle<Audio>& KnownInstance() {
    return Engine::Application::Service<Engine::Handle<Audio>>();
}

bool IsOn(const std::function<bool()>& hook) {
    return !hook || hook();
}

} // namespace

Audio::Dependencies& Audio::Hooks() {
    return Engine::Application::Service<Dependencies>();
}

// A component already in the scene is taken before a new one is made.
Audio& Audio::Instance() {
    if (!KnownInstance())
        KnownInstance() = Engine::Scene::FindComponent<Audio>();
    if (!KnownInstance()) {
        Engine::SceneObject& object = Engine::SceneObject::Create("Audio");
        object.SurviveSceneLoads();
        KnownInstance() = &object.AddComponent<Audio>();
    }
    return *KnownInstance();
}

void Audio::SetVolume(float volume) {
    Audio& audio = Instance();
    audio._musicVolume = Engine::Mathf::Clamp01(volume);
    audio.ApplyMusicVolume();
}

void Audio::SetDucking(float factor) {
    Audio& audio = Instance();
    audio._ducking = Engine::Mathf::Clamp01(factor);
    audio.ApplyMusicVolume();
}

void Audio::ApplyMusicVolume() {
    _backgroundSource->SetVolume(_musicVolume * _ducking);
}

void Audio::PlayOneOfCategory(std::string_view category) {
    if (Audio* audio = KnownInstance())
        audio->PlayOneOfCategory(category, true);
}

void Audio::PlayOneMusicOfCategory(std::string_view category) {
    if (Audio* audio = KnownInstance())
        audio->PlayOneOfCategory(category, false);
}

// The sources come first, because the volume setters and the scene handler use them.
void Audio::OnCreate() {
    _backgroundSource = &Object().AddComponent<Engine::AudioSource>();
    _backgroundSource->SetLoop(true);
    _interfaceSource = &Object().AddComponent<Engine::AudioSource>();
    KnownInstance() = this;
    // The voice that asked for the lowering ends with its scene.
    Engine::Scene::Leaving().Connect(*this, [](const std::string&) { SetDucking(1); });
    Reload();
}

void Audio::Update() {
    // Runs before the silence check, so a piece that has just finished loading is not counted as
    // silence.
    PlayLoadedMusic();
    const float deltaTime = Engine::Time::DeltaTime();
    if (!IsOn(Hooks().IsMusicOn)) {
        _playerStoppedTime = 0;
        // Without the test for a running fade, each frame would start the fade-out afresh and it
        // would never end.
        if (_backgroundSource->IsPlaying() && !_volumeFade.Processing())
            StopPlaying();
    } else if (!_backgroundSource->IsPlaying()) {
        _playerStoppedTime += deltaTime;
        // With frames of 0.06 s the fourth silent one, at 0.24 s, starts the music.
        if (_playerStoppedTime >= SILENCE_SECONDS && _catalog.Has(MUSIC_CATEGORY))
            StartPlaying();
    }

    if (_volumeFade.Processing()) {
        const float volume = _volumeFade.Update(deltaTime);
        // The step that reports the end leaves the volume to the finish action.
        if (_volumeFade.Processing())
            SetVolume(volume);
    }
}

void Audio::OnPause(bool paused) {
    // A second pause within the two seconds must not be broken by the fade-in of the first resume.
    StopRoutine(_pendingFadeIn);
    if (paused)
        SetVolume(0);
    else if (Volume() == 0)
        _pendingFadeIn = CallLater(RESUME_DELAY_SECONDS, [this] { FadeIn(); });
}

// Without an external or a packaged catalogue the new one is empty, and categories yield nothing.
// The clips are dropped because the same name may now stand for another sound.
void Audio::Reload() {
    auto json = Hooks().GetExternalCatalog ? Hooks().GetExternalCatalog() : std::nullopt;
    _useExternalAudio = json.has_value();
    if (!json)
        json = Engine::Resources::LoadText("Sounds/sounds");
    _catalog = json ? SoundCatalog::Parse(*json) : SoundCatalog();
    _oneShotClips.clear();
}

void Audio::PlayOneOfCategory(std::string_view category, bool oneShot) {
    if (const auto name = _catalog.Pick(category))
        PlaySoundInstance(*name, oneShot);
}

void Audio::PlaySoundInstance(const std::string& name, bool oneShot) {
    // The test against 0 also protects the division in LoadSound.
    if (oneShot && IsOn(Hooks().IsSoundsOn) && InterfaceVolume() != 0)
        LoadSound(name);
    else if (!oneShot && IsOn(Hooks().IsMusicOn))
        _loadingMusic = std::async(std::launch::async, ClipLoader(name));
}

// The hook is called here, on the caller's thread. The returned function owns copies of the name
// and bytes and does not touch the component, so it can run in the background.
std::function<Audio::Clip()> Audio::ClipLoader(const std::string& name) const {
    if (!_useExternalAudio)
        return [name] { return AudioClip::Load("Sounds/" + name); };
    // "Buttons/tap" gives "tap"; without a slash, rfind's npos plus 1 wraps to 0 and the whole
    // name is kept.
    const std::string asset = name.substr(name.rfind('/') + 1);
    auto wav = Hooks().GetExternalAsset ? Hooks().GetExternalAsset(asset) : std::nullopt;
    return [asset, wav = std::move(wav)] { return wav ? AudioClip::FromWav(asset, *wav) : nullptr; };
}

void Audio::LoadSound(const std::string& name) {
    // A clip that failed to load leaves a null entry, so the next request tries again.
    Clip& clip = _oneShotClips[name];
    if (!clip)
        clip = ClipLoader(name)();
    if (clip)
        _interfaceSource->PlayOneShot(*clip,
                                      Hooks().CustomVolume ? Hooks().CustomVolume() : VOLUME_SCALE / InterfaceVolume());
}

void Audio::PlayLoadedMusic() {
    if (!_loadingMusic.valid() || _loadingMusic.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return;
    // Taking the result makes the future invalid, which lets PlayNextMusic load again.
    _backgroundSource->SetClip(_loadingMusic.get());
    if (IsOn(Hooks().IsMusicOn))
        _backgroundSource->Play();
    _playerStoppedTime = 0;
}

void Audio::StartPlaying() {
    _playerStoppedTime = 0;
    // Cleared before the stop, so that a fade-out cut short here cannot switch off the music about
    // to start.
    _volumeFade.OnFinish = nullptr;
    _volumeFade.StopAnimation();
    SetVolume(1);
    PlayNextMusic();
}

void Audio::StopPlaying() {
    _volumeFade.OnFinish = [this] { TurnSoundOff(); };
    _volumeFade.StartAnimation(FADED_OUT_VOLUME, Volume(), Curve::NonLinear, FADE_SECONDS);
}

void Audio::PlayNextMusic() {
    // While a piece loads the silence continues and StartPlaying keeps coming back; the future's
    // validity prevents a second load.
    if (!_loadingMusic.valid() && playMusicAutomatically)
        PlayOneOfCategory(MUSIC_CATEGORY, false);
}

void Audio::TurnSoundOff() {
    _volumeFade.OnFinish = nullptr;
    _backgroundSource->Stop();
    // Back to full only after the stop, so the faded piece is not heard again and the next one
    // does not start at 0.01.
    SetVolume(1);
}

void Audio::FadeIn() {
    _volumeFade.OnFinish = nullptr;
    _volumeFade.StartAnimation(1, 0, Curve::NonLinear, FADE_SECONDS);
}

void MakeAudioParts() {
    Engine::Application::Make<Engine::Handle<Audio>>();
    Engine::Application::Make<Audio::Dependencies>();
}

} // namespace Orvane
