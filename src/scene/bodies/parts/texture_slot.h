/// One kind of texture on a body's material. It keeps what it shows until what is wanted has been loaded, and holds
/// the texture cache's reference to it.
#pragma once

#include "engine/base/handle.h"
#include "engine/graphics/assets.h"

#include <string>

namespace Orvane::Skyloom {

class TextureSlot : public Engine::Tracked {
public:
    TextureSlot() = default;
    TextureSlot(const TextureSlot&) = delete;
    TextureSlot& operator=(const TextureSlot&) = delete;
    ~TextureSlot() { Clear(); }

    /// A load that is still under way for something else is dropped when it arrives.
    void Want(const std::string& file, int size);
    /// The same, but what has not come yet is read at once, on this thread.
    void WantNow(const std::string& file, int size);
    /// Shows a texture that is not the cache's; null settles for none.
    void Set(Engine::TexturePtr texture);
    void Clear();

    /// Whether it has what it wanted, or knows that this cannot be had.
    bool IsSettled() const { return _settled; }
    const Engine::TexturePtr& Texture() const { return _texture; }

private:
    struct Key {
        std::string file;
        int size = 0;

        bool operator==(const Key&) const = default;
    };

    void Receive(const Key& key, Engine::TexturePtr texture);

    Key _shown, _wanted;
    Engine::TexturePtr _texture;
    bool _settled = false;
};

} // namespace Orvane::Skyloom
