#include "views/news/news_feed_detail_info.h"

#include "core/device/orientation.h"
#include "core/device/safe_zones.h"
#include "core/localization/localization.h"
#include "core/sound/audio.h"
#include "core/utils/scene_utils.h"
#include "core/utils/uri_helper.h"
#include "engine/base/strings.h"
#include "engine/graphics/material.h"
#include "online/news/news_feed_formatter.h"
#include "online/news/news_feed_provider.h"
#include "platform/open_url_manager.h"
#include "ui/style/ui_utils.h"
#include "ui/text/tag_processing.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace Orvane::Interface::NewsFeed {
namespace {

namespace Formatter = Service::NewsFeed::NewsFeedFormatter;
using Engine::Vector2;

/// In points.
constexpr float LINK_BUTTON_MIN_WIDTH = 140, TEXT_GAP = 2, HEADER_PADDING = 18, BUTTON_TEXT_LEFT = 10,
                BUTTON_TEXT_RIGHT = 12;
// Height over width: a view 400 points wide leaves 225 above the header in portrait.
constexpr float PICTURE_ASPECT = 0.5625f;

/// The layout's top border: the distance of a control's top edge from its parent's.
float& TopBorder(Control& control) {
    return control.BorderMax.y;
}

// Server text goes through here before it is joined with this class's own markup, so that the tags
// added afterwards still work as tags.
std::string Escaped(std::string_view serverText) {
    return TagProcessing::ShowTagsAsText(serverText, true);
}

} // namespace

// ---- DetailBackrounds

void DetailBackrounds::SetFakeItemSpace(float space) {
    // Kept even when a part is missing. SetOffset needs the undivided space later, to let the top
    // part take over the middle one's height.
    topmidsize = space;
    if (!top || !mid || !bot)
        return;
    const float middle = mid->DesignSize.y;
    // Stacks the parts so that the middle one ends where the header begins. With a space of 300, a
    // middle of 50 and an own height of 700, the top gets 250, the middle starts at 250, and the
    // bottom starts at 300 and gets 400.
    top->DesignSize.y = WholePixel(space - middle);
    TopBorder(*mid) = top->DesignSize.y;
    const float own = GetSize(true).y;
    // Once the header has scrolled past the top edge the space is negative and the remainder would
    // exceed the control, so it is capped at the control's own height.
    bot->DesignSize.y = std::min(WholePixel(own - top->DesignSize.y - middle), own);
    TopBorder(*bot) = top->DesignSize.y + middle;
}

// Fades the top part in as the offset goes from 0 to 1. It has to follow SetFakeItemSpace, which
// sets the top height anew each time and so undoes the extension made here.
void DetailBackrounds::SetOffset(float offset) {
    if (!top || !mid || !bot)
        return;
    if (const auto material = mid->ActualMaterial())
        material->SetFloat("_Full", offset);
    top->alpha = std::clamp(offset, 0.0f, 1.0f);
    const bool wasShown = mid->IsActive();
    const bool full = offset >= 1;
    // At full offset the middle part is switched off and the top grows over its place: in the
    // example of 300 and 50, from 250 to 300, which meets the bottom part without a gap.
    if (full)
        top->DesignSize.y = WholePixel(topmidsize);
    mid->SetActive(!full);
    // Scrolling far enough makes the top height negative; the part is then switched off.
    top->SetActive(top->DesignSize.y >= 0);
    // The parts are laid out again only when the middle one has just appeared or vanished, not at
    // each scroll step.
    if (wasShown != !full)
        for (Control* part :
             {static_cast<Control*>(top.Get()), static_cast<Control*>(mid.Get()), static_cast<Control*>(bot.Get())})
            part->Layout(this);
}

// ---- NewsFeedDetailInfo

void NewsFeedDetailInfo::OnCreate() {
    ListControl::OnCreate();
    // The rows show once the list places them: one below the fold (as the text is in landscape, under the header at
    // the bottom) must not stay where the template put it, over the picture.
    for (Control* row : {static_cast<Control*>(fakeControlItem.Get()), viewControlItem.Get(), textControlItem.Get(),
                         copyrightControlItem.Get()})
        if (row)
            row->Object().SetActive(false);
    for (SpriteText* label : {textControl.Get(), copyrightControl.Get()})
        if (label)
            label->OpenHref.Connect(*this, [this](SpriteText&, const std::string& href) { OnOpenHref(href); });
    if (copyrightButton)
        copyrightButton->OnButtonClick.Connect(*this, [this](Button&) {
            // A copyright line is text; only one that is a whole web address is opened.
            if (UriHelper::IsWebAddress(_copyright))
                OpenURLManager::OpenURL(_copyright);
        });
    if (Orientation* orientation = Orientation::Instance())
        _orientation = orientation->OrientationChanged.Connect([this] { OnOrientationChanged(); });
    // Called once by hand, so that the inset has a value before the first turn and also where
    // there is no Orientation instance.
    OnOrientationChanged();
}

void NewsFeedDetailInfo::OnOrientationChanged() {
    // The lower bound keeps the division defined while the pixel scale is still 0.
    maxInset = SafeZones::GetInterfaceSafeZoneInsets().bottom / std::max(PixelScale(), 0.01f);
}

bool NewsFeedDetailInfo::IsLandscape() const {
    const Vector2 size = GetSize(true);
    // A square view counts as portrait, here and in the same comparison in EndPoint, FakeOffset
    // and LayoutLinks.
    return size.x > size.y;
}

void NewsFeedDetailInfo::SetNews(const NewsFeedItem& news, bool translated) {
    SetTexts(news, translated);
    ResetContent();
    ScrollToPos(0, false);
}

void NewsFeedDetailInfo::SetTexts(const NewsFeedItem& news, bool translated) {
    // An item without an original name gives an empty title, whose label is then switched off and
    // takes no height in LayoutLinks.
    const std::string title =
        translated ? Formatter::FormatName(news) : Formatter::FormatOriginalName(news).value_or("");
    titleControl->SetText(title);
    const std::string date = Formatter::FormatDate(news);
    dateControl->SetText(date);
    dateControl->SetActive(!date.empty());
    titleControl->SetActive(!title.empty());

    // The link that switches between original and translation is put ahead of the text. Its
    // address is a marker that OnOpenHref recognises, not a page to open.
    std::string prefix;
    if (Formatter::IsAutoTranslated(news))
        prefix =
            fmt::format("<a href=\"{}\">{}</a>\n\n", TRANSLATE_HREF,
                        Localization::Localize(translated ? "NEWSFEED_SHOW_ORIGINAL" : "NEWSFEED_SHOW_TRANSLATED"));
    const std::string description =
        translated ? Formatter::FormatDescription(news) : Formatter::FormatOriginalDescription(news).value_or("");
    _text = prefix + Escaped(description);
    _shouldUpdateText = true;
    // Has to be set before SetLinks, which copies it into the click handlers of links without a
    // title.
    _newsID = news.ShortID();
    _copyright = customizer ? customizer->FormatCopyright(news) : news.Copyright;
    _shouldUpdateCopyright = true;
    SetLinks(news);
}

// Returns the first related link at or after the index, or -1 when there is none. A negative index
// starts from 0.
int NewsFeedDetailInfo::NextAvailableLinkIndex(const NewsFeedItem& news, int index) {
    for (int i = std::max(index, 0); i < int(news.Links.size()); ++i)
        if (news.Links[std::size_t(i)].IsRelated())
            return i;
    return -1;
}

// Hands the related links to the buttons in order and switches off the buttons left over. With
// links related, unrelated, related and three buttons, the first two buttons get links 0 and 2 and
// the third is hidden. Related links beyond the number of buttons are not shown. A customizer
// replaces all of this.
void NewsFeedDetailInfo::SetLinks(const NewsFeedItem& news) {
    if (customizer) {
        customizer->SetLinks(news, buttons, iconPrefabs);
        _shouldUpdateLinks = true;
        return;
    }
    int a = -1;
    // Without this flag the search would begin again: after a = -1 the next call would start at
    // index 0 and show the first link twice.
    bool usedUp = false;
    for (const Handle<Button>& button : buttons) {
        if (!button)
            continue;
        if (!usedUp)
            a = NextAvailableLinkIndex(news, a + 1);
        usedUp = usedUp || a < 0;
        button->SetActive(!usedUp);
        if (usedUp)
            continue;
        const Service::Gallery::MediaLink& link = news.Links[std::size_t(a)];
        SpriteText* caption = button->GetChildRecursively<SpriteText>("Text");
        if (caption)
            caption->SetText(Formatter::FormatLinkTitle(link));
        const std::string icon = Formatter::FormatIcon(link);
        Control* existing = button->GetChild<Control>("Icon");
        // The button may still carry the icon of an earlier item. If the new link has none, the
        // caption moves to the icon's left border and the icon goes.
        if (existing && icon.empty()) {
            if (caption)
                caption->BorderMin.x = existing->BorderMin.x;
            existing->Object().Destroy();
        } else {
            if (caption)
                caption->BorderMin.x = BUTTON_TEXT_LEFT;
            if (!icon.empty()) {
                if (existing)
                    existing->Object().Destroy();
                Control& made = Utils::CreateComponent<Control>(
                    icon == "Glimmerfold2" ? glimmerfoldIconPrefab : skyloomIconPrefab, &button->Object());
                // The name lets the next call find this icon and remove it.
                made.Object().SetName("Icon");
                made.Object().SetLocalPosition({0, 0, -1});
                UIUtils::ChangeStyleRecursively(made.Object());
                // The caption starts after the icon and both its borders: 10 + 4 + 24 puts it at
                // 38.
                if (caption)
                    caption->BorderMin.x = made.BorderMin.x + made.BorderMax.x + made.DesignSize.x;
            }
        }
        const std::string id = link.Title.empty() ? _newsID : link.Title;
        // The buttons serve one item after another, so the handler is replaced; added handlers
        // would open the links of earlier items too. The address and the id are captured by value,
        // because the link belongs to the caller's item.
        button->OnButtonClick.Replace(*this, [url = link.Url, id](Button&) {
            Audio::PlayClick();
            Service::NewsFeed::NewsFeedProvider::OpenUrl(url, "ButtonOld", id);
        });
    }
    _shouldUpdateLinks = true;
}

void NewsFeedDetailInfo::OnOpenHref(const std::string& href) const {
    if (href == TRANSLATE_HREF)
        OnTranslateClicked.Raise();
    else
        Service::NewsFeed::NewsFeedProvider::OpenUrl(href, "TextHref", _newsID);
}

// Puts a colour tag just inside each link, around its caption, and leaves the rest of the text as
// it was. The colour's alpha is not used. A channel is clamped and then cut to a whole number, so
// 0.5 becomes 127, written 7F.
std::string NewsFeedDetailInfo::HightlightHrefs(std::string_view text, Engine::Color linkColor) {
    if (text.empty())
        return {};
    const auto links = TagProcessing::Process(text).Hrefs;
    if (links.empty())
        return std::string(text);
    const auto byte = [](float channel) { return int(std::clamp(channel, 0.0f, 1.0f) * 255); };
    const std::string open =
        fmt::format("<color=#{:02X}{:02X}{:02X}>", byte(linkColor.r), byte(linkColor.g), byte(linkColor.b));
    constexpr std::string_view CLOSE = "</color>", LINK_END = "</a>";
    // StartTag counts code points; the insertions below are of ASCII.
    std::u32string wide = Engine::Strings::DecodeUtf8(text);
    const std::u32string openWide = Engine::Strings::DecodeUtf8(open), closeWide = Engine::Strings::DecodeUtf8(CLOSE),
                         endWide = Engine::Strings::DecodeUtf8(LINK_END);
    // The start positions refer to the text before any insertion. Each coloured link adds 15
    // characters in front of its caption and 8 behind, so after one link a start of 40 is looked
    // up at 63. This relies on the links coming in the order of their starts.
    std::size_t shift = 0;
    for (const TagProcessing::HrefInfo& link : links) {
        const std::size_t start = std::size_t(link.StartTag) + shift;
        // A failed search gives npos, the largest value, so having no further link never counts as
        // lying before the closing tag.
        const std::size_t tagEnd = wide.find(U'>', start), closing = wide.find(endWide, start);
        // A link that another opens before it closes has no end of its own.
        if (tagEnd == wide.npos || closing == wide.npos || closing < tagEnd || wide.find(U"<a ", tagEnd) < closing)
            continue;
        // The later position is filled first; the other way round, the opening tag would shift the
        // closing position.
        wide.insert(closing, closeWide);
        wide.insert(tagEnd + 1, openWide);
        shift += openWide.size() + closeWide.size();
    }
    return Engine::Strings::EncodeUtf8(wide);
}

// The height of the spacer row, and so the header's top edge before scrolling. In landscape the
// header rests on the bottom edge: a height of 400 and a header of 64 give 336.
float NewsFeedDetailInfo::EndPoint() const {
    const Vector2 size = GetSize(true);
    return size.x > size.y ? size.y - _headerHeight : PICTURE_ASPECT * size.x;
}

// Tells how far the header has risen, from 0 at rest to 1 at its highest counted position. In
// portrait 400 wide with a long text, that position is half of 225, or 112.5; scrolled by 45 the
// header is at 180, and 1 - 67.5 / 112.5 gives 0.4.
float NewsFeedDetailInfo::FakeOffset() const {
    const Vector2 size = GetSize(true);
    const float a = size.x > size.y ? size.y : PICTURE_ASPECT * size.x;
    const float textRow = textControlItem ? textControlItem->DesignSize.y : 0;
    const float copyrightRow = copyrightControlItem ? copyrightControlItem->DesignSize.y : 0;
    // In landscape the second term is where the header stands with the list scrolled to its end.
    // It wins for a short text, so that the offset can still reach 1.
    const float lo = std::max(a / 2, a - _headerHeight - textRow - copyrightRow);
    const float end = EndPoint();
    // With nothing below the header in landscape both ends coincide; returning 0 avoids a division
    // by zero.
    if (end - lo <= 0)
        return 0;
    // Where the header's top edge is now, from the top of the list.
    const float headerTop = std::ceil(end) - float(ScrollPosition());
    return 1 - (std::clamp(headerTop, lo, end) - lo) / (end - lo);
}

float NewsFeedDetailInfo::HeaderHeight() const {
    return _headerHeight;
}

// An empty label gives a row of no height, without its borders.
float NewsFeedDetailInfo::RowHeight(const SpriteText& label) const {
    if (label.Text().empty())
        return 0;
    return EvenSize(WholePixel(label.DesignSize.y + label.BorderMin.y + label.BorderMax.y));
}

Control* NewsFeedDetailInfo::CreateItem(int /*section*/, int index) {
    switch (index) {
    case 0: return fakeControlItem;
    case 1: return viewControlItem;
    case 2: return textControlItem;
    case 3: return copyrightControlItem;
    default: return nullptr;
    }
}

float NewsFeedDetailInfo::GetItemSpace(int /*section*/, int index) {
    switch (index) {
    case 0: return std::ceil(EndPoint());
    case 1: return std::ceil(_headerHeight);
    case 2: return textControlItem->DesignSize.y = RowHeight(*textControl);
    case 3: return copyrightControlItem->DesignSize.y = RowHeight(*copyrightControl);
    default: return 0;
    }
}

void NewsFeedDetailInfo::LayoutLinks() {
    const Vector2 size = GetSize(true);
    const bool landscape = size.x > size.y;
    std::vector<Button*> shown;
    for (const Handle<Button>& button : buttons)
        if (button && button->IsActive())
            shown.push_back(button);
    // Measuring is repeated only for new links or a new size. A button gets at least 140 points
    // but no more than half the width, or a quarter in landscape: in portrait 320 wide, a need of
    // 200 is cut to 160. All shown buttons then take the widest result.
    if (size != _prevSize || _shouldUpdateLinks) {
        _shouldUpdateLinks = false;
        float widest = 0;
        for (Button* button : shown) {
            SpriteText* caption = button->GetChildRecursively<SpriteText>("Text");
            // The caption on one line at its own size: what it has after wrapping or shrinking is never more than
            // the button it had.
            const float needed =
                caption ? caption->GetTextWidthForCharacterSize(caption->Text(), caption->BaseCharacterSize()) +
                              caption->BorderMin.x + BUTTON_TEXT_RIGHT
                        : 0;
            // Rounded to an even number of pixels, so that 140 stays 140 and the cap of half the width holds.
            const float e = 2 * WholePixel(WholePixel(std::min(std::max(LINK_BUTTON_MIN_WIDTH, needed),
                                                               size.x * (landscape ? 0.25f : 0.5f))) /
                                           2);
            button->DesignSize.x = e;
            if (caption) {
                const std::string text = caption->Text();
                caption->SetText("");
                caption->SetText(text);
            }
            widest = std::max(widest, e);
        }
        for (Button* button : shown)
            button->DesignSize.x = widest;
    }
    // The buttons are lined up from the right edge, the first outermost: two of 140 get right
    // borders of 0 and 140, and the container becomes 280 wide.
    float total = 0;
    for (Button* button : shown) {
        button->Anchor[0] = MAX_SIDE;
        button->BorderMax.x = total;
        total += button->DesignSize.x;
    }
    buttonsContainer->DesignSize.x = total;
    buttonsContainer->Anchor[0] = MAX_SIDE;
    const float textHeight = (titleControl->IsActive() ? titleControl->DesignSize.y : 0) +
                             (dateControl->IsActive() ? dateControl->DesignSize.y + TEXT_GAP : 0);
    textContainer->DesignSize.y = textHeight;
    // A title that wraps makes the header taller than its usual 64 points rather than run out of it.
    const float textPart = std::max(HEADER_HEIGHT, textHeight + HEADER_PADDING);
    // In landscape the buttons stand beside the text, which gets the remaining width, and add
    // nothing to the header's height. In portrait they are centred in a row of their own below the
    // text: 280 in 400 leaves 60 at the right.
    if (landscape) {
        buttonsContainer->BorderMax = {0, 0};
        textContainer->DesignSize.x = size.x - total;
        _headerHeight = textPart;
    } else {
        buttonsContainer->BorderMax.x = WholePixel((size.x - total) / 2);
        TopBorder(*buttonsContainer) = textHeight + textContainer->BorderMin.y + textContainer->BorderMax.y;
        textContainer->DesignSize.x = size.x;
        _headerHeight = textPart + (shown.empty() ? 0 : buttonsContainer->DesignSize.y);
    }
    buttonsContainer->SetActive(!shown.empty());
    viewControlItem->DesignSize.y = _headerHeight;
}

void NewsFeedDetailInfo::OnLayout() {
    ListControl::OnLayout();
    if (!viewControlItem || !textControl || !copyrightControl)
        return;
    const Vector2 size = GetSize(true);
    // Taken before _prevSize is updated at the end; LayoutLinks makes the same comparison, so that
    // update has to stay behind it.
    const bool sizeChanged = size != _prevSize;

    // The title and the date wrap within the header.
    const float textWidth = size.x - textContainer->BorderMin.x - textContainer->BorderMax.x -
                            (IsLandscape() ? buttonsContainer->DesignSize.x : 0);
    // The lower bound of 1 keeps the width positive in a view narrower than its borders.
    titleControl->SetExpectedWidth(std::max(textWidth - titleControl->BorderMin.x - titleControl->BorderMax.x, 1.f));
    TopBorder(*dateControl) =
        TopBorder(*titleControl) + (titleControl->IsActive() ? titleControl->DesignSize.y : 0) + TEXT_GAP;
    const float c = FakeOffset();
    if (backgrounds) {
        backgrounds->SetFakeItemSpace(std::ceil(EndPoint()) - float(ScrollPosition()));
        backgrounds->SetOffset(c);
    }
    if (arrowControl) {
        // The fourth power gives 1 at both ends and 0 in the middle: c = 0.75 gives 0.0625. The
        // arrow is thus invisible at 0.5, just where its direction flips below. It is not shown at
        // all above a bottom inset or when nothing can scroll.
        float arrowAlpha = SafeZones::GetInterfaceSafeZoneInsets().bottom > 0 ? 0 : std::pow((c - 0.5f) * 2, 4.0f);
        if (!CanScrollContent())
            arrowAlpha = 0;
        arrowControl->alpha = arrowAlpha;
        arrowControl->Object().SetLocalScale({1, c >= 0.5f ? 1.0f : -1.0f, 1});
    }

    textControl->SetExpectedWidth(std::max(size.x - textControl->BorderMin.x - textControl->BorderMax.x, 1.f));
    LayoutLinks();

    bool changed = false;
    // The text is set only when it or the size has changed. Doing it at each layout would also
    // reset the list and throw the reader back to the top.
    if (_shouldUpdateText || sizeChanged) {
        _shouldUpdateText = false;
        textControl->SetText(HightlightHrefs(_text, UIUtils::StyleColor("linkColor")));
        if (!_materialSet) {
            if (Engine::MaterialPtr material = Engine::Material::Load("Materials/TaggedTextWithAlpha")) {
                // The material is cloned because it takes this label's font texture, which must
                // not end up in the loaded one. The flag is set even if loading fails, so it is
                // tried once.
                material = material->Clone();
                if (textControl->font.material)
                    material->SetMainTexture(textControl->font.material->MainTexture());
                textControl->SetTextMaterial(material);
            }
            _materialSet = true;
        }
        UIUtils::ChangeStyleRecursively(textControl->Object());
        textControl->SetExpectedWidth(std::max(size.x - textControl->BorderMin.x - textControl->BorderMax.x, 1.f));
        changed = true;
    }
    copyrightControl->SetExpectedWidth(
        std::max(size.x - copyrightControl->BorderMin.x - copyrightControl->BorderMax.x, 1.f));
    if (_shouldUpdateCopyright || sizeChanged) {
        _shouldUpdateCopyright = false;
        copyrightControl->SetText(HightlightHrefs(Escaped(_copyright), UIUtils::StyleColor("linkColor")));
        UIUtils::ChangeStyleRecursively(copyrightControl->Object());
        copyrightControl->SetExpectedWidth(
            std::max(size.x - copyrightControl->BorderMin.x - copyrightControl->BorderMax.x, 1.f));
        changed = true;
    }
    _prevSize = size;
    // The row heights come from the labels, so new text or a new width needs the list built again,
    // and the view returns to the top.
    if (changed) {
        ResetContent();
        ScrollToPos(0, false);
    }
}

} // namespace Orvane::Interface::NewsFeed
