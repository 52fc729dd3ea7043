/*
 * Turns down indexing calls on the spot: the completion, when given, runs with false before the
 * call returns, and nothing is marked busy. OnActionComplete is a separate path that hands a
 * status to the completion held in the instance. The feedback functions come down to a vibration
 * through the host.
 */
#include "platform/spotlight.h"

#include "core/lifecycle/versions.h"
#include "engine/host/host.h"

namespace Orvane {

namespace {

void Refuse(const Spotlight::OnIndexActionComplete& completion) {
    if (completion)
        completion(false);
}

} // namespace

Spotlight::Item::Item(std::string identifier)
    : Identifier(std::move(identifier)), Domain(Versions::BundleId() + ".searchobjects") {}

void Spotlight::OnCreate() {
    _currentCompletion = nullptr;
    _isBusy = false;
}

bool Spotlight::CheckAvailability(const OnIndexActionComplete& completion) {
    Refuse(completion);
    return false;
}

void Spotlight::IndexItems(const std::vector<Item>&, const OnIndexActionComplete& completion) {
    Refuse(completion);
}

void Spotlight::DeleteAllItems(const OnIndexActionComplete& completion) {
    Refuse(completion);
}

void Spotlight::DeleteItems(const std::vector<std::string>&, const OnIndexActionComplete& completion) {
    Refuse(completion);
}

void Spotlight::AddItem(const Item&) {}

void Spotlight::OnActionComplete(bool status) {
    Spotlight* self = Instance();
    if (self == nullptr)
        return;
    // Done before the completion runs, so IsBusy() already answers false inside it.
    self->_isBusy = false;
    // Cleared first, so that the completion may start the next operation.
    if (OnIndexActionComplete completion = std::exchange(self->_currentCompletion, nullptr))
        completion(status);
}

namespace FeedbackEngine {

bool HapticAvailable() {
    return false;
}

// Ends in Vibrate() here, which does nothing on a host without haptics.
void Feedback() {
    if (!HapticAvailable())
        Vibrate();
}

void Vibrate() {
    if (Engine::Haptics* haptics = Engine::Host::Current().haptics)
        haptics->Vibrate();
}

void Haptic() {}

void Prepare() {
    HapticAvailable();
}

} // namespace FeedbackEngine

} // namespace Orvane
