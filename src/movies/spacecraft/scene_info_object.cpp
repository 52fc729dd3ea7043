/*
 * Derives the tags, the title and the facts key of a scene's subject from its two names, changing
 * only the case of a first letter.
 */
#include "movies/spacecraft/scene_info_object.h"

#include "core/localization/localization.h"
#include "engine/base/strings.h"

namespace Orvane::Skyloom::Spacecraft {
namespace {

std::string WithFirst(std::string text, bool upper) {
    if (!text.empty()) {
        const std::string first = text.substr(0, 1);
        text.replace(0, 1, upper ? Engine::Strings::ToUpperAscii(first) : Engine::Strings::ToLowerAscii(first));
    }
    return text;
}

} // namespace

std::string SceneInfoObject::ObjectTag() const {
    return WithFirst(sceneName, false);
}

std::string SceneInfoObject::GalleryTag() const {
    return WithFirst(objectName, true);
}

std::string SceneInfoObject::Title() const {
    // An empty title means not looked up yet, so ClearTitle forces a new lookup, and a lookup that
    // gives an empty text is repeated on the next call.
    if (title.empty())
        title = Localization::Localize(sceneName + "_object", "name");
    return title;
}

std::vector<std::string> SceneInfoObject::GetFactsIdentifiers() const {
    return {WithFirst(ObjectTag(), true)};
}

} // namespace Orvane::Skyloom::Spacecraft
