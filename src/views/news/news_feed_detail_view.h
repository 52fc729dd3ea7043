/// One news entry inside the news panel: its picture, with a blurred copy behind it, under the scrolling text. The
/// text switches between the user's language and English from its translate link, the bar's button shares the title
/// and link, the full picture is asked for once the view has slid in, and a tap on the picture fades the bar and the
/// text out to show the picture alone. Main thread only.
#pragma once

#include "mathlib/numeric/easing/animated_entity.h"
#include "online/news/news_feed_provider.h"
#include "ui/controls/navigation_bar.h"
#include "views/news/news_feed_detail_info.h"
#include "views/news/news_feed_picture.h"

namespace Orvane::Interface::NewsFeed {

class NewsFeedDetailView final : public Control {
public:
    using NewsFeedProvider = Service::NewsFeed::NewsFeedProvider;
    static constexpr float FADE_SECONDS = 0.25f;
    /// In portrait, the picture's distance from the top, in points.
    static constexpr float PORTRAIT_PICTURE_TOP = 32;

    Handle<NewsFeedDetailPicture> pictureControl;
    Handle<NewsFeedDetailInfo> infoControl;
    Handle<NavigationBar> bar;
    /// Height over width of the picture shown.
    float imageAspect = 0.5625f;

    void SetNews(NewsFeedProvider& provider, const NewsFeedItem& item);
    void FreeResources();
    float FullScreenAlpha() const;
    void SetFullScreenAlpha(float alpha);
    bool IsFullScreen() const { return FullScreenAlpha() == 0; }
    void OnFullScreenButtonClick();
    void OnTranslateButtonClick();
    void OnShareButtonClick();
    /// The share sheet's subject for an entry: the localized "NewsFeedEmailSubject" with the app's and the entry's
    /// names in it.
    static std::string ShareSubject(const NewsFeedItem& item);
    void UpdateTranslation();
    void UpdateTranslateButton();
    void SetImage(Service::Gallery::PictureProvider* provider, const std::optional<std::string>& imageId);
    void OnImageUpdated();

    bool IsTranslated() const { return _isTranslated; }
    const NewsFeedItem* Item() const { return _item ? &*_item : nullptr; }
    Button* ShareButton() const { return _shareButton; }

protected:
    void OnCreate() override;
    void OnDisableImplOrvane() override;
    void OnLayout() override;

private:
    /// The picture's size for its aspect, from its present size.
    void SizePicture();

    std::optional<NewsFeedItem> _item;
    Handle<Button> _shareButton;
    Handle<Control> _detailBarRightContainer;
    MathLib::AnimatedFloat _fullScreenAnimation;
    Engine::Vector2 _prevSize;
    bool _isTranslated = false;
};

} // namespace Orvane::Interface::NewsFeed
