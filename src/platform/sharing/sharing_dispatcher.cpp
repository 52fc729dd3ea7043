/*
 * Translates a host's text message into onSharingFinished: the name's place in a table gives the
 * mode, and the argument gives the result.
 */
#include "platform/sharing/sharing_dispatcher.h"

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "platform/sharing/sharing.h"

#include <algorithm>
#include <array>

namespace Orvane {
namespace {

/// In the order of SharingMode.
constexpr std::array<std::string_view, 6> MESSAGES{"SharingEmailCallback",    "SharingTwitterCallback",
                                                   "SharingFacebookCallback", "SharingInstagramCallback",
                                                   "SharingGalleryCallback",  "SharingActivityCallback"};

} // namespace

bool SharingDispatcher::OnMessage(std::string_view name, std::string_view argument) {
    // "SharingGalleryCallback" stands at index 4, which is SharingMode::Gallery; with the argument
    // "1" listeners hear UserCancelled. Reordering either list alone would report the wrong
    // channel.
    const auto message = std::ranges::find(MESSAGES, name);
    if (message == MESSAGES.end())
        return name == "OpenStoreCallback";

    Engine::Log::Info("{}", name);
    if (const auto result = Engine::Strings::Parse<std::int16_t>(argument))
        Sharing::Instance().onSharingFinished.Raise(Sharing::SharingMode(message - MESSAGES.begin()),
                                                    Sharing::SharingResult(*result));
    else
        Engine::Log::Error("{}: \"{}\" is not a result", name, argument);
    // A known name counts as handled even if its argument is no number; that case is logged and
    // raises no event.
    return true;
}

} // namespace Orvane
