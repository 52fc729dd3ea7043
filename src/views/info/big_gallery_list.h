/// The full-screen picture viewer of the info panel: one picture to a screen width, scrolled sideways. A picture shows
/// its thumbnail until the full picture has arrived, and a page's full picture is freed once it leaves the view.
#pragma once

#include "engine/graphics/texture.h"
#include "ui/lists/list_control.h"
#include "ui/sprites/sprite.h"

#include <set>

namespace Orvane::Skyloom {

class InfoProvider;

class BigGalleryList final : public Interface::ListControl {
public:
    InfoProvider* infoProvider = nullptr;
    /// A tap on the picture.
    Engine::Event<> Tapped;

    int ItemCount(int section) override;
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control& control, int section, int index) override;
    float GetItemSpace(int section, int index) override;
    void OnItemClick(int section, int index) override;

    void ThumbUpdate(const std::string& imageId);
    void ImageUpdate(const std::string& imageId);
    void ResetContent(int fromSection, int fromItem) override;
    using ListControl::ResetContent;

    /// The picture's size fitted to the screen, in points.
    Engine::Vector2 FittedSize() const;

protected:
    void OnCreate() override;
    void OnLayout() override;

private:
    Control* ItemOf(const std::string& imageId, int* index = nullptr) const;
    void ShowFull(Interface::Sprite& sprite, const std::string& imageId);

    Engine::TexturePtr _dummyTex;
    Engine::Vector2 _prevSize;
    /// The pages that show their full picture, which a late thumbnail must not replace.
    std::set<std::string> _showsFull;
};

} // namespace Orvane::Skyloom
