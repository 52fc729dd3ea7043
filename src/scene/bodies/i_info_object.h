/// Something that the info panel can describe.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Orvane::Skyloom {

class IInfoObject {
public:
    /// The key of all its texts, such as "Earth".
    virtual std::string ObjectTag() const = 0;
    /// Its folder in the picture gallery.
    virtual std::string GalleryTag() const = 0;
    virtual std::string Title() const = 0;
    /// The parent's tag; empty for none.
    virtual std::string ParentName() const = 0;
    /// Whose numbered facts are shown, its own first.
    virtual std::vector<std::string> GetFactsIdentifiers() const = 0;
    virtual std::string GetFiguresKind() const = 0;
    virtual std::optional<std::string> GetValueForKey(std::string_view key) const = 0;
    virtual bool AtlasAvailability() const = 0;

protected:
    ~IInfoObject() = default;
};

} // namespace Orvane::Skyloom
