/// Indexing of the app's objects in the system's search. No system search here takes them: every operation completes
/// at once with false. Nothing in the app indexes yet. Main thread only.
#pragma once

#include "core/lifecycle/singleton.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Orvane {

class Spotlight final : public Singleton<Spotlight> {
public:
    using OnIndexActionComplete = std::function<void(bool status)>;

    /// One text, or texts by language code ("en", "de").
    struct LocalizedAttribute {
        explicit LocalizedAttribute(std::string name) : Name(std::move(name)) {}
        explicit LocalizedAttribute(std::map<std::string, std::string> names) : Names(std::move(names)) {}

        std::string Name;
        std::map<std::string, std::string> Names;
    };

    struct Item {
        /// In the app's own domain: its id + ".searchobjects".
        explicit Item(std::string identifier);
        Item(std::string identifier, std::string domain)
            : Identifier(std::move(identifier)), Domain(std::move(domain)) {}

        std::string Identifier;
        std::string Domain;
        LocalizedAttribute name{std::string()};
        LocalizedAttribute description{std::string()};
        std::vector<LocalizedAttribute> alternateNames;
        std::vector<LocalizedAttribute> keywords;
        std::string thumbnailPath;
    };

    static bool IsIndexingAvailable() { return false; }
    /// Answers false, and calls `completion` with false when given.
    bool CheckAvailability(const OnIndexActionComplete& completion);
    void IndexItems(const std::vector<Item>& items, const OnIndexActionComplete& completion);
    void DeleteAllItems(const OnIndexActionComplete& completion);
    void DeleteItems(const std::vector<std::string>& identifiers, const OnIndexActionComplete& completion);
    /// Hands one item to the system's indexer, of which there is none.
    void AddItem(const Item& item);

    /// The system's answer to the waiting operation.
    static void OnActionComplete(bool status);

    bool IsBusy() const { return _isBusy; }

private:
    void OnCreate() override;

    OnIndexActionComplete _currentCompletion;
    bool _isBusy = false;
};

/// A short touch feedback: a vibration where the machine has a vibrator, nothing on a desktop.
namespace FeedbackEngine {

/// Whether the device gives haptic taps in place of vibrations; none here does.
bool HapticAvailable();
/// Vibrates unless haptic taps are available.
void Feedback();
void Vibrate();
void Haptic();
void Prepare();

} // namespace FeedbackEngine

} // namespace Orvane
