/// The scrolling text of a news entry, over its picture: a clear row as high as the picture (a tap on it shows the
/// picture alone), a header with the title, the date and buttons for the related links, the text, and the copyright
/// line. Backgrounds follow the header up over the picture, and FakeOffset says how far it has gone. Links in the text
/// and the copyright are drawn in the link colour and open through the news feed; a machine-translated text starts
/// with a link that switches to the English one. Main thread only.
#pragma once

#include "online/news/news_feed_item.h"
#include "ui/controls/button.h"
#include "ui/lists/list_control.h"
#include "ui/sprites/sprite.h"
#include "ui/sprites/sprite9.h"
#include "ui/text/sprite_text.h"

namespace Orvane::Interface::NewsFeed {

using Service::NewsFeed::NewsFeedItem;

/// A build's own link buttons and copyright line.
class NewsFeedCustomizer {
public:
    virtual ~NewsFeedCustomizer() = default;
    virtual void SetLinks(const NewsFeedItem& news, const std::vector<Handle<Button>>& buttons,
                          const std::vector<std::string>& iconPrefabs) = 0;
    virtual std::string FormatCopyright(const NewsFeedItem& news) = 0;
};

/// The backgrounds of the text: `top` covers the picture above the header once it has been scrolled up, `mid` is a
/// strip that darkens the picture just above the header, and `bot` lies under the header and the text.
class DetailBackrounds final : public Control {
public:
    Handle<Sprite> top;
    Handle<Sprite9> mid;
    Handle<Sprite> bot;
    float topmidsize = 0;

    /// `space`: the header's top edge, in points from the top.
    void SetFakeItemSpace(float space);
    /// From 0, at rest, to 1, with the header scrolled up as far as it goes.
    void SetOffset(float offset);
};

class NewsFeedDetailInfo final : public ListControl {
public:
    static constexpr float HEADER_HEIGHT = 64;
    /// The link that switches between the translated and the English text.
    static constexpr std::string_view TRANSLATE_HREF = "self://translate";

    Handle<Button> fakeControlItem;
    Handle<Control> viewControlItem, textContainer;
    Handle<SpriteText> titleControl, dateControl;
    Handle<Control> arrowControl, buttonsContainer;
    std::vector<Handle<Button>> buttons;
    std::vector<std::string> iconPrefabs;
    Handle<Control> textControlItem;
    Handle<SpriteText> textControl;
    Handle<Control> copyrightControlItem;
    Handle<SpriteText> copyrightControl;
    Handle<Button> copyrightButton;
    Handle<DetailBackrounds> backgrounds;
    std::string glimmerfoldIconPrefab, skyloomIconPrefab;

    /// Null unless a build sets one.
    static inline NewsFeedCustomizer* customizer = nullptr;

    Event<> OnTranslateClicked;

    void SetNews(const NewsFeedItem& news, bool translated);
    Button& FullScreenButton() const { return *fakeControlItem; }
    float FakeOffset() const;
    float EndPoint() const;
    /// Of the header row, in points: its title and date, and in portrait the link buttons below them.
    float HeaderHeight() const;
    void OnColorModeChanged() { _shouldUpdateText = true; }

    int ItemCount(int /*section*/) override { return 4; }
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control& /*control*/, int /*section*/, int /*index*/) override { return false; }
    float GetItemSpace(int section, int index) override;

    /// Colours the visible part of each well-formed link; the tags stay, so the links stay live.
    static std::string HightlightHrefs(std::string_view text, Engine::Color linkColor);
    /// The first related link at or after `index`, or -1.
    static int NextAvailableLinkIndex(const NewsFeedItem& news, int index);

    const std::string& Text() const { return _text; }
    const std::string& Copyright() const { return _copyright; }

protected:
    void OnCreate() override;
    void OnLayout() override;

private:
    void SetTexts(const NewsFeedItem& news, bool translated);
    void SetLinks(const NewsFeedItem& news);
    void LayoutLinks();
    void OnOpenHref(const std::string& href) const;

    /// The height of a text row with its margins, in even whole pixels.
    float RowHeight(const SpriteText& label) const;
    void OnOrientationChanged();
    bool IsLandscape() const;

    std::string _text, _newsID, _copyright;
    bool _shouldUpdateText = false, _shouldUpdateCopyright = false, _shouldUpdateLinks = false;
    Engine::Vector2 _prevSize;
    float _headerHeight = HEADER_HEIGHT;
    bool _materialSet = false;
    Engine::Connection _orientation;
};

} // namespace Orvane::Interface::NewsFeed
