/// Builds the scene's transition clips from the values of the moment and plays them, on "/SolarAnimator".
#pragma once

#include "engine/effects/animation.h"
#include "engine/scene/scene_object.h"

namespace Orvane::Skyloom {

class CameraManager;
class Planet;
class SolarSystem;

namespace Clips {

inline constexpr std::string_view ORRERY_ON = "list_planets_appear_state";
inline constexpr std::string_view ORRERY_OFF = "list_planets_disappear_state";
inline constexpr std::string_view INFO_APPEAR = "info_appear_state";
inline constexpr std::string_view INFO_DISAPPEAR = "info_disappear_state";
inline constexpr std::string_view INFO_CAMERA = "info_camera_state";
inline constexpr std::string_view ROTATE_PLANET = "rotate_planet_in_info";
inline constexpr std::string_view DEMO_TEXT = "demo_text_show";

} // namespace Clips

class SolarAnimator final : public Engine::Component {
public:
    /// The controller whose clips it plays, handed over when the controller is made: the clips' events tell it when a
    /// view-mode change passes its middle, and the info view's body when its turn has ended. A stage without it plays
    /// its clips with no one to tell.
    void SetScene(SolarSystem& scene);

    const Engine::Animation& Animation() const { return *_animation; }
    bool IsPlaying(std::string_view clip) const { return _animation->IsPlaying(clip); }

    void TurnOrreryOn(SolarSystem& scene);
    void TurnOrreryOff(SolarSystem& scene);
    void InfoAnimation(SolarSystem& scene, bool appear);
    /// Moves the camera to a distance within the info view.
    void CameraInfoAnimation(CameraManager& rig, float toDistance);
    /// Fades the child "DemoText" in and out.
    void DemoTextShow();

    /// Stops the other clips of that layer.
    void PlayAnimation(std::string_view name, int layer, Engine::AnimationClip clip, Engine::WrapMode wrapMode);
    void PlayAnimationLoop(std::string_view name, int layer, Engine::AnimationClip clip);
    /// Holds the clip's last values from the end of its curves, and stops it a tenth of a second later.
    void PlayTransition(std::string_view name, int layer, Engine::AnimationClip clip);

    /// The curves that take a body's size and orbit into the orrery, or out of it.
    static void AnimatePlanet(Engine::AnimationClip& clip, Planet& body, bool on, float timeStart, float timeEnd);
    static void AnimateScale(Engine::AnimationClip& clip, Engine::SceneObject& object, Engine::AnimationCurve curve);
    static void AnimatePosition(Engine::AnimationClip& clip, Engine::SceneObject& object, Engine::AnimationCurve x,
                                Engine::AnimationCurve y, Engine::AnimationCurve z);

private:
    int Priority() const override { return -20; }
    void OnCreate() override;
    bool OnMessage(std::string_view name, std::string_view argument) override;

    void PlayViewModeChange(SolarSystem& scene, bool orrery);
    void AnimateAlpha(Engine::AnimationClip& clip, std::string_view child, Engine::AnimationCurve curve) const;
    void StopAnimation(std::string_view clip);
    void ViewModeMiddle(std::string_view argument) const;
    /// Null before SetScene, and while the controller is disabled or gone.
    SolarSystem* LiveScene() const;

    Engine::Handle<Engine::Animation> _animation;
    Engine::Handle<SolarSystem> _scene;
};

} // namespace Orvane::Skyloom
