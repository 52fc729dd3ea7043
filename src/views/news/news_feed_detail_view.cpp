/*
 * Joins the picture, the text and the bar of one entry. SetNews stores the entry and hands it to
 * the picture and the text; when a picture arrives, OnImageUpdated takes its aspect and sizes the
 * picture control again. Each layout pass moves a running fade on, copies the text's scroll offset
 * into the picture and fits the picture to a changed view size, or else asks for the full image
 * once the view has slid in.
 */
#include "views/news/news_feed_detail_view.h"

#include "core/lifecycle/versions.h"
#include "core/localization/localization.h"
#include "core/sound/audio.h"
#include "core/utils/pixel_scale.h"
#include "engine/base/strings.h"
#include "engine/scene/time.h"
#include "platform/analytics/analytics.h"
#include "platform/sharing/share_provider.h"
#include "platform/sharing/sharing.h"
#include "ui/style/ui_utils.h"

#include <cmath>

namespace Orvane::Interface::NewsFeed {
namespace {

using Engine::Vector2;
using Metrics::Analytics;

} // namespace

void NewsFeedDetailView::OnCreate() {
    Control::OnCreate();
    pictureControl->imageUpdated.Connect(*this, [this] { OnImageUpdated(); });
    UIUtils::ChangeStyleRecursively(Object());
    bar->ForceInit();
    _detailBarRightContainer = bar->GetChildRecursively<Control>("DetailNavigationRight");
    if (_detailBarRightContainer)
        _shareButton = _detailBarRightContainer->GetChildRecursively<Button>("ShareButton");
    if (_shareButton)
        _shareButton->OnButtonClick.Connect(*this, [this](Button&) { OnShareButtonClick(); });
    _isTranslated = false;
    UpdateTranslation();
    // 102 is multiplied by the pixel scale, so a scale of 2 gives a thumbnail width of 204.
    if (NewsFeedProvider* provider = NewsFeedProvider::Instance(); provider && provider->ImageProvider)
        provider->ImageProvider->targetThumbWidth = int(102 * Utils::PixelScale(1));
    infoControl->OnTranslateClicked.Connect(*this, [this] { OnTranslateButtonClick(); });
    infoControl->FullScreenButton().OnButtonClick.Connect(*this, [this](Button&) { OnFullScreenButtonClick(); });
    // With the text faded out, the tap that brings it back reaches the picture.
    pictureControl->OnPictureClick.Connect(*this, [this](const std::string&) { OnFullScreenButtonClick(); });
}

void NewsFeedDetailView::SetNews(NewsFeedProvider& provider, const NewsFeedItem& item) {
    // An empty MediaID is passed as no id at all, for which SizePicture gives the picture control
    // no size.
    SetImage(provider.ImageProvider.get(),
             item.MediaID.empty() ? std::nullopt : std::optional<std::string>(item.MediaID));
    _isTranslated = true;
    _item = item;
    // Reads _item, so it has to follow the assignment above.
    UpdateTranslateButton();
    infoControl->SetNews(item, true);
    if (_shareButton)
        _shareButton->SetActive(item.CanBeShared());
}

void NewsFeedDetailView::FreeResources() {
    pictureControl->DestroyTexture();
}

float NewsFeedDetailView::FullScreenAlpha() const {
    return bar->alpha;
}

void NewsFeedDetailView::SetFullScreenAlpha(float alpha) {
    // FullScreenAlpha reads the bar's alpha back for the whole view, so the bar, the text and the
    // backgrounds must change together.
    bar->alpha = alpha;
    infoControl->alpha = alpha;
    // The text's backgrounds lie beside it, under its rows, and go with it.
    if (infoControl->backgrounds)
        infoControl->backgrounds->alpha = alpha;
}

void NewsFeedDetailView::SetImage(Service::Gallery::PictureProvider* provider,
                                  const std::optional<std::string>& imageId) {
    pictureControl->Initialize(provider, imageId);
    if (pictureControl->ImageMode() != ScaleMode::ASPECT_FIT)
        pictureControl->SetImageMode(ScaleMode::ASPECT_FIT);
    // This may still be the placeholder's size; OnImageUpdated sets the aspect again when the
    // picture comes. Skipping zero sides keeps the aspect usable as a divisor in SizePicture.
    const Vector2 image = pictureControl->ImageSize();
    if (image.x > 0 && image.y > 0)
        imageAspect = image.y / image.x;
    SizePicture();
}

void NewsFeedDetailView::SizePicture() {
    if (!pictureControl->ImageId()) {
        pictureControl->DesignSize = {};
        return;
    }
    // The shorter side is kept and the other follows from the aspect, rounded down: at 0.5625, 800
    // by 360 becomes 640 by 360, and 320 by 480 becomes 320 by 180.
    const Vector2 size = pictureControl->GetSize(true);
    if (size.y < size.x)
        pictureControl->DesignSize = {std::floor(size.y / imageAspect), size.y};
    else
        pictureControl->DesignSize = {size.x, std::floor(imageAspect * size.x)};
}

void NewsFeedDetailView::OnImageUpdated() {
    const Vector2 image = pictureControl->ImageSize();
    if (pictureControl->ImageId() && image.x > 0 && image.y > 0)
        imageAspect = image.y / image.x;
    SizePicture();
}

void NewsFeedDetailView::UpdateTranslateButton() {
    if (_item && _detailBarRightContainer && _shareButton)
        _detailBarRightContainer->DesignSize.x = _shareButton->DesignSize.x;
}

void NewsFeedDetailView::UpdateTranslation() {
    // While the view is inactive or disabled the flag falls back to false and the text is left as
    // it is.
    if (!Object().ActiveInHierarchy() || !Enabled()) {
        _isTranslated = false;
        return;
    }
    if (_item)
        infoControl->SetNews(*_item, _isTranslated);
}

void NewsFeedDetailView::OnTranslateButtonClick() {
    Audio::PlayClick();
    _isTranslated = !_isTranslated;
    UpdateTranslation();
    // Reads the flag after UpdateTranslation, which may have cleared it.
    Analytics::LogEvent("NewsFeed", "Translate", _isTranslated ? "ShowTranslated" : "ShowOriginal");
}

void NewsFeedDetailView::OnShareButtonClick() {
    if (!_item)
        return;
    Audio::PlayClick();
    Sharing::Instance().ShareActivity(_item->Name, ShareSubject(*_item), _item->ShareURL,
                                      ShareProvider::GetSharingMessageTag(), {}, "text/plain");
}

std::string NewsFeedDetailView::ShareSubject(const NewsFeedItem& item) {
    // The title goes in last, so a title that itself contains "%APP_NAME%" is shared as written.
    const std::string subject = Engine::Strings::ReplaceAll(Localization::Localize("NewsFeedEmailSubject"),
                                                            "%APP_NAME%", AppIdentifier::PRODUCT_NAME);
    return Engine::Strings::ReplaceAll(subject, "%NEWS_TITLE%", item.Name);
}

void NewsFeedDetailView::OnFullScreenButtonClick() {
    // Taps during a fade are dropped; the exact comparison with 0 below relies on a finished fade.
    if (!_item || _fullScreenAnimation.Processing())
        return;
    // No entry has a film; the picture alone is shown by fading out what lies over it.
    const bool hidden = FullScreenAlpha() == 0;
    // The first value is where the fade ends and the second where it starts, so hidden text goes
    // from 0 to 1.
    _fullScreenAnimation.StartAnimation(hidden ? 1.0f : 0.0f, hidden ? 0.0f : 1.0f, MathLib::Curve::Linear,
                                        FADE_SECONDS);
}

void NewsFeedDetailView::OnDisableImplOrvane() {
    if (_fullScreenAnimation.Processing()) {
        // A running fade is replaced by one of no length from 1 to 1, so a later update cannot
        // bring back a half-faded value.
        _fullScreenAnimation.StartAnimation(1, 1, MathLib::Curve::Linear, 0);
    }
    SetFullScreenAlpha(1);
}

void NewsFeedDetailView::OnLayout() {
    Control::OnLayout();
    if (_fullScreenAnimation.Processing())
        SetFullScreenAlpha(_fullScreenAnimation.Update(Engine::Time::DeltaTime()));
    pictureControl->modeProgress = infoControl->FakeOffset();
    const Vector2 size = GetSize(true);
    // Limited to real size changes, so that a size chosen by SizePicture is not overwritten on
    // each pass.
    if (size != _prevSize) {
        if (size.x > size.y) {
            pictureControl->DesignSize = size;
            pictureControl->BorderMax.y = 0;
        } else {
            pictureControl->DesignSize = {size.x, std::floor(imageAspect * size.x)};
            pictureControl->BorderMax.y = PORTRAIT_PICTURE_TOP;
        }
        _prevSize = size;
    } else if (std::abs(BorderMin.x) < 0.01f) {
        // Reached on each pass with an unchanged size. SetIsThumb ignores the repeats until a new
        // id has made the picture a thumbnail again.
        pictureControl->SetIsThumb(false);
    }
}

} // namespace Orvane::Interface::NewsFeed
