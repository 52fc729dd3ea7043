#include "scene/bodies/parts/texture_slot.h"

#include "loading/textures/texture_manager.h"

using namespace Engine;

namespace Orvane::Skyloom {

void TextureSlot::Want(const std::string& file, int size) {
    const Key key{file, size};
    if (std::exchange(_wanted, key) == key)
        return;
    _settled = key == _shown;
    if (!_settled)
        TextureManager::Instance().GetTexture(
            file, size, Bind(*this, [this, key](TexturePtr texture) { Receive(key, std::move(texture)); }));
}

void TextureSlot::Receive(const Key& key, TexturePtr texture) {
    if (key != _wanted || _settled)
        return;
    _settled = true;
    if (!texture)
        return;
    TextureManager::Instance().AddRef(key.file, key.size, texture);
    Set(std::move(texture));
    _shown = _wanted = key;
}

void TextureSlot::Set(TexturePtr texture) {
    Clear();
    _texture = std::move(texture);
    _settled = true;
}

void TextureSlot::Clear() {
    if (!_shown.file.empty())
        TextureManager::Instance().RemoveRef(_shown.file, _shown.size);
    _shown = _wanted = {};
    _texture.reset();
    _settled = false;
}

} // namespace Orvane::Skyloom
