/// Permissions, links, sharing, the expansion file, speech and the vibrator of a host, as a test sets them; each
/// records what it is asked.
#pragma once

#include "engine/host/activity.h"
#include "engine/host/expansion_file.h"
#include "engine/host/haptics.h"
#include "engine/host/permissions.h"
#include "engine/host/share_sheet.h"
#include "engine/host/speech_synthesizer.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

namespace Testing {

class ScriptedPermissions final : public Engine::Permissions {
public:
    struct Pending {
        std::vector<std::string> names;
        std::function<void(Engine::PermissionResult)> answer;
    };

    bool Has(Names names) const override {
        return std::ranges::none_of(names, [&](std::string_view name) { return missing.contains(name); });
    }
    void Request(Names names, std::function<void(Engine::PermissionResult)> answer) override {
        requests.push_back({{names.begin(), names.end()}, std::move(answer)});
    }

    /// Plays the user, for every open request.
    void Answer(Engine::PermissionResult result) {
        for (const Pending& request : std::exchange(requests, {})) {
            if (result == Engine::PermissionResult::Granted)
                for (const std::string& name : request.names)
                    missing.erase(name);
            request.answer(result);
        }
    }

    std::set<std::string, std::less<>> missing;
    std::vector<Pending> requests;
};

class ScriptedExpansionFile final : public Engine::ExpansionFile {
public:
    std::optional<std::filesystem::path> Folder() const override { return folder; }
    std::optional<std::filesystem::path> MainFile() const override { return mainFile; }
    void Fetch() override { ++fetches; }
    void CheckPermissionsAndShowAlert() override { ++alerts; }

    std::optional<std::filesystem::path> folder = "/expansion", mainFile = "/expansion/main.obb";
    int fetches = 0, alerts = 0;
};

class ScriptedActivity final : public Engine::Activity {
public:
    /// With `findsNothingLater`, an address is taken, and FinishOpening then tells that nothing could open it.
    bool OpenUrl(const std::string& url, Addressee, FoundNothing foundNothing) override {
        openedUrls.push_back(url);
        if (findsNothingLater && succeeds)
            waiting.push_back(std::move(foundNothing));
        return succeeds;
    }
    /// Answers what the programs that were started find, on a thread of their own as a desktop's would.
    void FinishOpening() {
        std::thread([waiting = std::exchange(waiting, {})] {
            for (const FoundNothing& foundNothing : waiting)
                if (foundNothing)
                    foundNothing();
        }).join();
    }
    bool ComposeEmail(const Engine::Email& email) override {
        emails.push_back(email);
        return succeeds;
    }
    bool OpenAppSettings() override {
        ++timesSettingsOpened;
        return succeeds;
    }
    std::string TakeLaunchUrl() override { return std::exchange(launchUrl, {}); }
    bool AreNotificationsEnabled() const override { return notificationsEnabled; }

    bool succeeds = true, findsNothingLater = false;
    std::vector<FoundNothing> waiting;
    std::string launchUrl;
    bool notificationsEnabled = true;

    std::vector<std::string> openedUrls;
    std::vector<Engine::Email> emails;
    int timesSettingsOpened = 0;
};

class ScriptedShareSheet final : public Engine::ShareSheet {
public:
    Engine::ShareOutcome OpenSharePanel(const Engine::SharedItem& item) override {
        shared.push_back(item);
        return outcome;
    }
    bool OpenSpecificSharePanel(std::string_view, const Engine::SharedItem& item) override {
        return OpenSharePanel(item).succeeded;
    }
    Engine::ShareOutcome SaveToGallery(const std::string& title, const std::string&, const std::string&,
                                       const std::filesystem::path& image) override {
        return OpenSharePanel({title, image});
    }

    Engine::ShareOutcome outcome{.succeeded = true};
    std::vector<Engine::SharedItem> shared;
};

/// Speaks any text as a tone whose length follows the text and the rate, and writes down what it was asked.
class ScriptedSpeech final : public Engine::SpeechSynthesizer {
public:
    static constexpr int RATE = 8000;

    Engine::SpokenSamples Synthesize(const Engine::SpeechRequest& request) override {
        const std::scoped_lock lock(_lock);
        _requests.push_back(request);
        // A tenth of a second a byte at the normal pace.
        const auto count = std::size_t(double(request.text.size()) * RATE / 10 / std::max(request.rate, 0.1f));
        Engine::SpokenSamples spoken{.sampleRate = RATE};
        for (std::size_t i = 0; i < count; ++i)
            spoken.samples.push_back(std::int16_t(i % 40 < 20 ? 8000 : -8000));
        return spoken;
    }

    std::vector<Engine::SpeechRequest> Requests() const {
        const std::scoped_lock lock(_lock);
        return _requests;
    }

private:
    mutable std::mutex _lock;
    std::vector<Engine::SpeechRequest> _requests;
};

class ScriptedHaptics final : public Engine::Haptics {
public:
    void Vibrate() override { ++vibrations; }

    int vibrations = 0;
};

} // namespace Testing
