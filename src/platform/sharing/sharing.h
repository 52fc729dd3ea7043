/// Hands content to other apps: e-mail, the share panel, the networks' own panels and the gallery. Every outcome
/// leaves through onSharingFinished. An empty path is no attachment. Main thread only.
#pragma once

#include "engine/base/event.h"
#include "engine/graphics/camera.h"
#include "engine/host/permissions.h"
#include "engine/host/share_sheet.h"

namespace Orvane {

class Sharing : public Engine::Tracked {
public:
    enum class SharingMode { Email, Twitter, Facebook, Instagram, Gallery, Activity };
    enum class SharingResult { Success, UserCancelled, Error, Denied };
    using Path = std::filesystem::path;
    using CameraCallback = std::function<void(Engine::Camera&)>;

    /// Use Instance.
    Sharing();
    static Sharing& Instance();
    static bool HasInstance();

    /// Reports before it returns. An attachment that does not exist is left out.
    void ShareEmail(std::string message, const Path& attachmentPath, std::string subject, std::string addressee);
    /// The panel gets the message, the tag and the address, with blanks between them. No host shows the subject.
    void ShareActivity(std::string message, std::string_view subject, std::string_view url, std::string_view tag,
                       Path attachmentPath, std::string contentType);
    void ShareTwitter(std::string message, Path attachmentPath, std::string contentType);
    void ShareFacebook(std::string message, Path attachmentPath, std::string contentType);
    /// The picture goes alone.
    void ShareInstagram(std::string_view message, Path attachmentPath);
    void SaveImageToGallery(std::string title, std::string description, std::string albumName, Path imagePath);
    static void SaveVideoToGallery(std::string_view title, std::string_view description, std::string_view albumName,
                                   const Path& videoPath);

    static void OpenRateApp(std::string_view appID);
    /// The share panel, without asking for a permission and without a report. Answers whether it opened.
    static bool ShowShareOtherDialog(std::string message, Path imagePath, std::string type);
    /// For a host that says which app the user chose in the share panel.
    static void OnSharingActivityCallback(SharingResult result, std::string_view activityType);

    /// "screenshot.png" in the cache folder, which an empty path stands for below.
    static Path DefaultScreenshotPath();
    /// At the end of the frame, renders `screenshotCameras` into a PNG file; without cameras it takes the screen. A
    /// side of 0 is the screen's. The callbacks may be empty.
    static Engine::Routine CaptureScreenshot(CameraCallback before = {}, CameraCallback after = {}, Path filename = {},
                                             int width = 0, int height = 0);
    /// Start it right after CaptureScreenshot: it runs the action once the file is there.
    static Engine::Routine actionWithScreenshot(std::function<void()> action, Path screenshotPath = {});

    /// In drawing order; null entries are skipped.
    std::vector<Engine::Handle<Engine::Camera>> screenshotCameras;

    Engine::Event<SharingMode, SharingResult> onSharingFinished;
    Engine::Event<> OnSharingActivityStarted;
    Engine::Event<SharingResult, std::string_view> OnSharingActivityFinished;
    /// A localized sentence for the user, from a host that shows no panel: where the picture and the text went.
    Engine::Event<const std::string&> OnNotice;

private:
    using StorageAnswer = std::function<void(Engine::PermissionResult)>;

    /// Answers at once when the access is held. Requests made while the user is being asked share the answer.
    void WithStorage(StorageAnswer answer);
    /// Reports whether `share` succeeded, or why it did not run.
    void ShareWithStorage(SharingMode mode, std::function<bool()> share);
    void ShareWithNetwork(SharingMode mode, std::string_view network, const Engine::SharedItem& item);
    bool Announce(const Engine::ShareOutcome& outcome) const;
    void Report(SharingMode mode, bool succeeded) const;

    std::vector<StorageAnswer> _waitingForStorage;
    bool _screenshotReady = false;
};

/// Makes what this file keeps for a run; the run's list calls it.
void MakeSharingParts();

} // namespace Orvane
