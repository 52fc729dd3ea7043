/*
 * Sends texts and pictures to the host's e-mail, share panels and gallery, and captures the
 * screenshots to share. Work that needs storage access passes through WithStorage, which runs it
 * at once or keeps it until the permission result arrives. ShareWithStorage and Report turn the
 * outcome into onSharingFinished, while Announce tells the user where content went if no panel
 * showed it. The two screenshot routines work together through `_screenshotReady` and the file on
 * disk.
 */
#include "platform/sharing/sharing.h"

#include "core/localization/localization.h"
#include "core/utils/file_utils.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/graphics/graphics.h"
#include "engine/host/activity.h"
#include "engine/host/screen.h"
#include "platform/android_permissions.h"
#include "platform/open_url_manager.h"
#include "platform/sharing/sharing_dispatcher.h"

using namespace Engine;

namespace Orvane {
namespace {

constexpr const char* OBJECT_NAME = "SharingGameObject";

ShareSheet& Sheet() {
    return *Host::Current().shareSheet;
}

// Draws the cameras over one another into a single temporary texture, in list order, and then
// gives each camera its former target back.
Image RenderCameras(const std::vector<Handle<Camera>>& cameras, const Sharing::CameraCallback& before,
                    const Sharing::CameraCallback& after, int width, int height) {
    const RenderTexturePtr picture = RenderTexture::GetTemporary(width, height, DepthBuffer::Bits24);
    // Declared after `picture`, so it is destroyed first, while the texture is still held.
    const Graphics::TargetScope scope(picture);
    Graphics::Clear(Color::Black());

    // All are redirected before the first renders, since one camera's hooks may measure another.
    std::vector<std::pair<Handle<Camera>, RenderTarget>> redirected;
    for (Camera* camera : cameras)
        if (camera)
            redirected.emplace_back(camera, std::exchange(camera->target, picture));
    for (const auto& entry : redirected)
        Log::Guarded("CaptureScreenshot", [&camera = entry.first, &before, &after] {
            if (before)
                before(*camera);
            camera->Render();
            if (after)
                after(*camera);
        });
    // Going backwards matters if a camera is listed twice: its second entry saved `picture` as the
    // old target, and its first entry saved the real one, which must be put back last. The handle
    // is tested again because a callback may have destroyed the camera.
    for (auto entry = redirected.rbegin(); entry != redirected.rend(); ++entry)
        if (entry->first)
            entry->first->target = entry->second;
    return picture->ReadOpaquePixels();
}

} // namespace

Sharing::Sharing() {
    // The object's name is the address for the host's messages, so it must stay the same, and it
    // has to outlive scene changes because answers can come late.
    Scene::Build(OBJECT_NAME, nullptr, [](SceneObject& object) {
        object.AddComponent<SharingDispatcher>();
    }).SurviveSceneLoads();
    AndroidPermissions::OnPermissionResult().Connect(*this, [this](auto code, PermissionResult result) {
        if (code == AndroidPermissions::RequestCode::STORAGE)
            for (const StorageAnswer& answer : std::exchange(_waitingForStorage, {}))
                answer(result);
    });
}

Sharing& Sharing::Instance() {
    return Application::Service<Sharing>();
}

bool Sharing::HasInstance() {
    // Looks for the component that the constructor puts into the scene, and so does not go through
    // the service itself.
    return Scene::FindComponent<SharingDispatcher>() != nullptr;
}

void Sharing::ShareEmail(std::string message, const Path& attachmentPath, std::string subject, std::string addressee) {
    const Email email{std::move(addressee), std::move(subject), std::move(message),
                      Utils::IsFileExists(attachmentPath) ? attachmentPath : Path()};
    // Starts as false, so that a call which never gets to assign it is reported as an error.
    bool opened = false;
    Log::Guarded("ShareEmail", [&] { opened = Host::Current().activity->ComposeEmail(email); });
    Report(SharingMode::Email, opened);
}

void Sharing::ShareActivity(std::string message, std::string_view /*subject*/, std::string_view url,
                            std::string_view tag, Path attachmentPath, std::string contentType) {
    OnSharingActivityStarted.Raise();
    // The message "Look" with the tag "#moon" and the address "a.b" becomes "Look #moon a.b"; an
    // empty part adds no blank.
    for (const std::string_view part : {tag, url})
        if (!part.empty())
            message.append(" ").append(part);

    // Must be read before the path is moved into the lambda below. Text alone needs no storage
    // access and is reported at once.
    const bool needsStorage = !attachmentPath.empty();
    // The lambda owns its content, because the permission answer may come long after this method
    // has returned.
    const auto share = [item = SharedItem{std::move(message), std::move(attachmentPath), std::move(contentType)}] {
        return ShowShareOtherDialog(item.text, item.file, item.contentType);
    };
    if (needsStorage)
        ShareWithStorage(SharingMode::Activity, share);
    else
        Report(SharingMode::Activity, share());
}

void Sharing::ShareTwitter(std::string message, Path attachmentPath, std::string contentType) {
    ShareWithNetwork(SharingMode::Twitter, "twitter",
                     {std::move(message), std::move(attachmentPath), std::move(contentType)});
}

void Sharing::ShareFacebook(std::string message, Path attachmentPath, std::string contentType) {
    ShareWithNetwork(SharingMode::Facebook, "facebook",
                     {std::move(message), std::move(attachmentPath), std::move(contentType)});
}

void Sharing::ShareInstagram(std::string_view /*message*/, Path attachmentPath) {
    ShareWithNetwork(SharingMode::Instagram, "instagram", {{}, std::move(attachmentPath), "image/png"});
}

void Sharing::SaveImageToGallery(std::string title, std::string description, std::string albumName, Path imagePath) {
    // Checked first, so that the user is not asked for access when there is nothing to save.
    if (imagePath.empty()) {
        Report(SharingMode::Gallery, false);
        return;
    }
    ShareWithStorage(SharingMode::Gallery, [this, title = std::move(title), description = std::move(description),
                                            album = std::move(albumName), image = std::move(imagePath)] {
        return Announce(Sheet().SaveToGallery(title, description, album, image));
    });
}

void Sharing::SaveVideoToGallery(std::string_view, std::string_view, std::string_view, const Path&) {
    Log::Error("SaveVideoToGallery: not implemented");
}

void Sharing::OpenRateApp(std::string_view appID) {
    OpenURLManager::OpenURL(fmt::format("market://details?id={}", appID));
}

bool Sharing::ShowShareOtherDialog(std::string message, Path imagePath, std::string type) {
    // Goes through the instance because Announce raises OnNotice there.
    return Instance().Announce(Sheet().OpenSharePanel({std::move(message), std::move(imagePath), std::move(type)}));
}

void Sharing::OnSharingActivityCallback(SharingResult result, std::string_view activityType) {
    // Listeners interested in the chosen app hear first; those of the common event then get the
    // same result without the app.
    Instance().OnSharingActivityFinished.Raise(result, activityType);
    Instance().onSharingFinished.Raise(SharingMode::Activity, result);
}

Sharing::Path Sharing::DefaultScreenshotPath() {
    return Host::Current().folders.cache / "screenshot.png";
}

// The parameters are taken by value because the routine goes on after its caller has returned,
// when references could dangle.
Routine Sharing::CaptureScreenshot(CameraCallback before, CameraCallback after, Path filename, int width, int height) {
    // Cleared before the first wait, so that an actionWithScreenshot started next sees a capture
    // under way.
    Instance()._screenshotReady = false;
    co_await EndOfFrame();
    if (filename.empty())
        filename = DefaultScreenshotPath();
    Log::Info("CaptureScreenshot: {}", filename.string());

    const std::vector<Handle<Camera>>& cameras = Instance().screenshotCameras;
    // Sizes and callbacks count only when there are cameras. Each side falls back by itself: 512
    // by 0 on a 1080 by 1920 screen gives 512 by 1920, not a scaled picture.
    const Image picture = cameras.empty() ? Graphics::ReadScreen()
                                          : RenderCameras(cameras, before, after, width ? width : Screen::Width(),
                                                          height ? height : Screen::Height());
    // An earlier picture must not be shared in place of this one.
    if (const std::error_code error = Files::WriteAtomically(filename, picture.EncodePng())) {
        Log::Error("CaptureScreenshot: {}", error.message());
        Utils::DeleteFileSafe(filename);
    }
    // Set after a failed write as well: the flag only says that the attempt is over, and the
    // file's existence says whether it worked.
    Instance()._screenshotReady = true;
    Sheet().UpdateThumbnail(filename);
}

Routine Sharing::actionWithScreenshot(std::function<void()> action, Path screenshotPath) {
    if (!Instance()._screenshotReady) {
        // Started between two frames, a plain wait for the next would end before that frame is captured.
        co_await EndOfFrame();
        co_await NextFrame();
    }
    if (screenshotPath.empty())
        screenshotPath = DefaultScreenshotPath();
    Instance().WithStorage([action = std::move(action), screenshotPath](PermissionResult result) {
        // Only a cancelled request ends here. After a denial the action still runs if the file
        // exists.
        if (result == PermissionResult::UserCancelled)
            return;
        if (Utils::IsFileExists(screenshotPath))
            action();
        else
            Log::Info("FAIL!");
    });
}

void Sharing::WithStorage(StorageAnswer answer) {
    if (AndroidPermissions::HasPermissions(AndroidPermissions::STORAGE)) {
        answer(PermissionResult::Granted);
        return;
    }
    // Queued before the request, so that even an immediate answer finds it. Only the first waiter
    // asks: three calls in a row make one request and get three answers, in order.
    _waitingForStorage.push_back(std::move(answer));
    if (_waitingForStorage.size() == 1)
        AndroidPermissions::RequestPermissions(AndroidPermissions::STORAGE, AndroidPermissions::RequestCode::STORAGE);
}

void Sharing::ShareWithStorage(SharingMode mode, std::function<bool()> share) {
    WithStorage([this, mode, share = std::move(share)](PermissionResult result) {
        // `share` runs only with access granted; otherwise the refusal itself becomes the reported
        // result.
        if (result == PermissionResult::Granted)
            Report(mode, share());
        else
            onSharingFinished.Raise(mode, result == PermissionResult::Denied ? SharingResult::Denied
                                                                             : SharingResult::UserCancelled);
    });
}

void Sharing::ShareWithNetwork(SharingMode mode, std::string_view network, const SharedItem& item) {
    Report(mode, Sheet().OpenSpecificSharePanel(network, item));
}

bool Sharing::Announce(const ShareOutcome& outcome) const {
    const bool saved = !outcome.savedAs.empty();
    if (saved || outcome.textCopied) {
        // A picture saved as "Pictures/Sky/moon.png" with its text copied picks
        // "SHARE_SAVED_AND_COPIED", with "Sky" for {1} and "moon.png" for {0}. With neither saved
        // nor copied, no notice is raised.
        const char* key = !saved ? "SHARE_COPIED" : outcome.textCopied ? "SHARE_SAVED_AND_COPIED" : "SHARE_SAVED";
        const std::string notice = Strings::ReplaceAll(Localization::Localize(key, "share"), "{1}",
                                                       outcome.savedAs.parent_path().filename().string());
        // The file name goes in last, so a "{1}" inside it is left alone.
        OnNotice.Raise(Strings::ReplaceAll(notice, "{0}", outcome.savedAs.filename().string()));
    }
    return outcome.succeeded;
}

void Sharing::Report(SharingMode mode, bool succeeded) const {
    onSharingFinished.Raise(mode, succeeded ? SharingResult::Success : SharingResult::Error);
}

void MakeSharingParts() {
    Engine::Application::Make<Sharing>();
}

} // namespace Orvane
