/// The cameras and texts that go into shared messages, as the main interface supplies them. Each is empty until then.
#pragma once

#include "engine/graphics/camera.h"
#include "engine/runtime/application.h"

namespace Orvane::Interface {

class ShareProvider {
public:
    using Cameras = std::vector<Engine::Handle<Engine::Camera>>;

    // Each function is optional and can be set on its own; the getters below look it up again on
    // each call, so a replacement takes effect at once.
    struct Sources {
        std::function<Cameras()> GetScreenshotCamerasImpl;
        std::function<std::string()> GetSharingMessageLinkImpl, GetSharingMessageTagImpl;
        std::function<std::string()> GetPromoTwitterMessage, GetPromoFacebookMessage;
    };

    // Hands out the shared set itself, not a copy: the main interface fills it through this
    // reference.
    static Sources& Hooks() { return Engine::Application::Service<Sources>(); }

    static Cameras GetScreenshotCameras() { return Ask(Hooks().GetScreenshotCamerasImpl); }
    static std::string GetSharingMessageLink() { return Ask(Hooks().GetSharingMessageLinkImpl); }
    static std::string GetSharingMessageTag() { return Ask(Hooks().GetSharingMessageTagImpl); }
    static std::string PromoTwitter() { return Ask(Hooks().GetPromoTwitterMessage); }
    static std::string PromoFacebook() { return Ask(Hooks().GetPromoFacebookMessage); }

private:
    // Calling an empty std::function would throw, so an unset hook yields a default value instead:
    // no cameras, or an empty text.
    template <class T>
    static T Ask(const std::function<T()>& hook) {
        return hook ? hook() : T();
    }
};

} // namespace Orvane::Interface
