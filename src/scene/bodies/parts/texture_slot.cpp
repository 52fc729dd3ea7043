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

void TextureSlot::WantNow(const std::string& file, int size) {
    const Key key{file, size};
    if (key == _wanted && _settled)
        return;
    _wanted = key;
    _settled = key == _shown;
    if (_settled)
        return;
    // A load of it that is under way finds the slot settled when it arrives.
    TexturePtr texture = TextureManager::Instance().GetTextureSimple(file, size);
    if (!texture)
        texture = TextureManager::Instance().LoadTextureSynch(file, size, true);
    Receive(key, std::move(texture));
}

void TextureSlot::Receive(const Key& key, TexturePtr texture) {
    if (key != _wanted || _settled)
        return;
    _settled = true;
    if (!texture)
        return;
    TextureManager& cache = TextureManager::Instance();
    cache.AddRef(key.file, key.size, texture);
    // A copy read at once for another slot may have been registered first: the one copy is shared.
    Set(cache.GetTextureSimple(key.file, key.size));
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
