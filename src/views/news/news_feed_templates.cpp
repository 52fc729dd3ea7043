// The templates of the news panel: its two bars, the list and its rows, and the detail with its picture and text.
#include "engine/graphics/material.h"
#include "engine/graphics/shader.h"
#include "engine/scene/scene.h"
#include "ui/builder.h"
#include "ui/containers/clipping_panel.h"
#include "ui/containers/safe_zone_control.h"
#include "views/news/news_feed_view.h"
#include "views/news/picture_item.h"

namespace Orvane::Interface::NewsFeed {
namespace {

// These keys tie two places together: RegisterTemplates files a builder under each, and Build or
// BuildDetail hands the same key to the list or the info as a prefab. Both sides must use the
// constant.
constexpr const char* ROW = "Prefabs/Interface/NewsFeed/Row";
constexpr const char* THUMBNAIL = "Prefabs/Interface/NewsFeed/Thumbnail";
constexpr const char* SKYLOOM_ICON = "Prefabs/Interface/NewsFeed/SkyloomIcon";
constexpr const char* GLIMMERFOLD_ICON = "Prefabs/Interface/NewsFeed/GlimmerfoldIcon";
constexpr const char* STRIP_MATERIAL = "Materials/Interface/DetailStrip";
/// In points.
constexpr float THUMB_WIDTH = 76, THUMB_HEIGHT = 48, LINK_ROW_HEIGHT = 56, STRIP_HEIGHT = 48;
constexpr int LINK_BUTTONS = 3;
/// Bars draw over the detail's picture and text, which slide on a layer of their own.
constexpr int BAR_DEPTH = 52;

void BuildRow(SceneObject& root) {
    const Node row = Attach<ListItem>(root).FillX().Height(NewsFeedList::ROW_HEIGHT);
    DressRow(*row);
    // Room for the thumbnail: MARGIN, its 76 points of width and a gap of 12, so 88 points beyond
    // MARGIN. A wider THUMB_WIDTH moves this along by itself.
    row->leftBorderFull = MARGIN + THUMB_WIDTH + 12;
    AddLabel(row, "Text", "", "FontRow", "PanelContentInterface").ShrinksTo(13);
    AddLabel(row, "Comment", "", "FontSmall", "TextSecondary").Top(36).Height(18).Hidden();
    // NewsFeedList::CreateItem finds the dot by this name and makes it the row's right control;
    // under another name the row would have no mark for unread news.
    AddSprite(row, "Dot", "Shapes/Dot", "Accent").CenterY();
    AddSeparator(row);
}

// CreateItem makes one of these for each row, apart from the row's own template, and puts it at
// the left. The control draws through `imageSprite`, which starts without an image.
void BuildThumbnail(SceneObject& root) {
    const Node picture = Attach<NewsFeedPicture>(root).CenterY().Size(THUMB_WIDTH, THUMB_HEIGHT);
    picture->imageSprite = AddSprite(picture, "image", "", "", "Sprite");
}

void BuildAppIcon(SceneObject& root, std::string_view icon) {
    AttachSprite(root, icon, "Accent").Left(10).CenterY();
}

/// A bar with its back button and title; `right` is added at its right end.
Node<NavigationBar> AddBar(Under parent, std::string name) {
    const Node bar = Add<NavigationBar>(parent, std::move(name)).FillX().Top(0).Height(BAR_HEIGHT);
    AddIconButton(bar, "BackButton", "Icons/Back").Left(6);
    // Both insets are one bar height, even where a button stands on one side only: equal insets
    // keep the title in the middle of the bar and clear of the buttons.
    AddLabel(bar, "Title", "", "FontTitle").FillX(BAR_HEIGHT, BAR_HEIGHT).Centered().ShrinksTo(14);
    return bar;
}

void BuildHeader(const Node<NewsFeedDetailInfo>& info) {
    const Node header = Add(info, "Header").FillX().Height(NewsFeedDetailInfo::HEADER_HEIGHT);
    info->viewControlItem = header;
    const Node texts = Add(header, "Texts").Left(0).Top(0).Width(320);
    info->textContainer = texts;
    texts->BorderMin.y = 9;
    texts->BorderMax.y = 9;
    info->titleControl =
        AddLabel(texts, "Title", "", "FontHeading", "Text").FillX(MARGIN, MARGIN).Top(12).Font("Medium").Growing();
    info->dateControl =
        AddLabel(texts, "Date", "", "FontSmall", "TextSecondary").FillX(MARGIN, MARGIN).Top(40).Growing();
    const Node buttons = Add(header, "Buttons").Right(0).Top(0).Size(0, LINK_ROW_HEIGHT);
    info->buttonsContainer = buttons;
    // All start at the right edge, one over the other and without a caption; this loop gives them
    // no places of their own.
    for (int i = 0; i < LINK_BUTTONS; ++i) {
        const Node button = AddTextButton(buttons, "Link" + std::to_string(i), "").CenterY().Right(0);
        // Two short lines rather than a cut caption.
        Node(*button->GetChild<SpriteText>("Text")).Font("Regular").Wrapped().ShrinksTo(11).LineHeight(1.1f);
        button->GetChild<SpriteText>("Text")->characterSizeTag = "FontSmall";
        info->buttons.emplace_back(button);
    }
    // Invisible at first. At -14 with a height of 20 it spans from 14 points above the header's
    // top edge to 6 points below it, so it reaches into the row over the picture.
    info->arrowControl = AddSprite(header, "Arrow", "Icons/Up", "TextSecondary").Top(-14).Size(20, 20).Alpha(0);
    AddSeparator(header);
}

void BuildDetail(const Node<NewsFeedDetailView>& detail, ClippingPanel& clipping) {
    const Node picture = Add<NewsFeedDetailPicture>(detail, "Picture").Top(0).Size(320, 180).TakesInput();
    // The blurred copy belongs to NewsFeedDetailPicture, `imageSprite` to its base class, so this
    // template has to set both, where the thumbnail sets one.
    picture->blurImageSprite = AddSprite(picture, "blur", "", "", "Sprite");
    picture->imageSprite = AddSprite(picture, "image", "", "", "Sprite");
    detail->pictureControl = picture;

    const Node backgrounds = Add<DetailBackrounds>(detail, "Backgrounds").Fill();
    backgrounds->top = AddFill(backgrounds, "top", "Header").FillX().Top(0).Height(0);
    backgrounds->mid = AddSprite<Sprite9>(backgrounds, "mid", "Shapes/FadeUp", "Header", "DetailStrip")
                           .FillX()
                           .Top(0)
                           .Height(STRIP_HEIGHT);
    backgrounds->bot = AddFill(backgrounds, "bot", "Header").FillX().Top(0).Height(0);

    const Node info = AddList<NewsFeedDetailInfo>(detail, "Info");
    info->clippingPanel = &clipping;
    // Read from the panel at this moment, so Build has to name the layer of `clipping` before it
    // calls BuildDetail.
    info->clippingLayer = clipping.layerName;
    info->discreteMagnet = false;
    info->backgrounds = backgrounds;
    info->skyloomIconPrefab = SKYLOOM_ICON;
    info->glimmerfoldIconPrefab = GLIMMERFOLD_ICON;
    // The row over the picture is clear: a tap on it shows the picture alone.
    info->fakeControlItem = Add<Button>(info, "PictureArea").FillX().Height(180).TakesInput();
    BuildHeader(info);
    const Node text = Add(info, "TextRow").FillX().Height(0);
    info->textControlItem = text;
    info->textControl = AddLabel(text, "Text", "", "FontBody", "TextBody")
                            .FillX(MARGIN, MARGIN)
                            .Top(12)
                            .LineHeight(1.45f)
                            .Rich()
                            .Growing()
                            .TakesInput();
    info->textControl->BorderMin.y = 12;
    const Node copyright = Add<Button>(info, "CopyrightRow").FillX().Height(0).TakesInput();
    // The whole row is the button, so both handles refer to one node; hiding or resizing the row
    // does the same to the button.
    info->copyrightControlItem = copyright;
    info->copyrightButton = copyright;
    info->copyrightControl = AddLabel(copyright, "Copyright", "", "FontCaption", "TextSecondary")
                                 .FillX(MARGIN, MARGIN)
                                 .Top(4)
                                 .Rich()
                                 .Growing()
                                 .TakesInput();
    info->copyrightControl->BorderMin.y = 24;
    detail->infoControl = info;
}

// Each half and its bar slide on a layer clipped to the panel, so that nothing shows beside it during a slide.
void Build(SceneObject& root) {
    const Node view = Attach<NewsFeedView>(root).Left(0).FillY();
    view->NotificationTag = "newsfeed";
    Engine::Scene::Instantiate("Prefabs/Interface/PanelShadow", &root);
    AddGlass(view);
    const Node pages = Add<SafeZoneControl>(view, "Pages").Fill();
    pages->Automatic = true;
    const Node bars = Add<ClippingPanel>(pages, "BarClippingPanel").Fill();
    // The two bars and their backing name this layer in OnLayer; a change here has to be made in
    // those calls too, or they are no longer cut to this panel.
    bars->layerName = "List2";
    bars->depth = BAR_DEPTH;
    const Node details = Add<ClippingPanel>(pages, "DetailClippingPanel").Fill();
    details->layerName = "List3";
    // Starts below the bar, with the same insets as the list itself, so that rows scrolled upwards
    // are cut off at the bar's lower edge instead of showing through it.
    const Node rows = Add<ClippingPanel>(pages, "ListClippingPanel").FillX().FillY(BAR_HEIGHT, 0);
    rows->layerName = "List";

    // In landscape the picture reaches the top of the screen: a backing for the bars, under them, whichever shows.
    view->detailBarBackground =
        AddSprite(pages, "DetailBarBackground", "Shapes/FadeDown", "Scrim").FillX().Top(0).Height(BAR_HEIGHT);
    Node(*view->detailBarBackground).OnLayer("List2");
    const Node bar = AddBar(pages, "Bar");
    // Hidden until there is something to mark: NewsFeedView shows it while the count of new items
    // is above zero.
    AddIconButton(bar, "MarkReadButton", "Icons/CheckAll").Right(6).Hidden();
    AddSeparator(bar);
    view->bar = bar.OnLayer("List2");
    const Node list = AddList<NewsFeedList>(pages, "List").FillY(BAR_HEIGHT, 0);
    list->clippingPanel = rows;
    list->ItemPrefab = ROW;
    list->PicturePrefab = THUMBNAIL;
    view->list = list;

    const Node detail = Add<NewsFeedDetailView>(pages, "Detail").Fill();
    BuildDetail(detail, *details);
    view->detail = detail.OnLayer("List3");
    const Node detailBar = AddBar(pages, "DetailBar");
    // Over the top of the picture; it fades with the bar for the picture alone.
    AddFill(detailBar, "background", "Header").Alpha(0.88f).Z(1);
    const Node right = Add(detailBar, "DetailNavigationRight").Right(6).FillY().Width(TOUCH_SIZE);
    AddIconButton(right, "ShareButton", "Icons/Share").Right(0);
    view->detailBar = detailBar.OnLayer("List2");
    // The bar is a sibling of the detail, on another layer, so the detail is given a handle to it.
    // The view holds the same bar and slides it along with the detail.
    detail->bar = detailBar;
}

} // namespace

// Has to run before the panel is first instantiated: Build and the list refer to the material and
// the prefabs by key. Each template is a function that builds into the root it is given.
void NewsFeedView::RegisterTemplates() {
    Engine::Material::Register(STRIP_MATERIAL,
                               [] { return Engine::Material::Create(Engine::Shader::Find("Interface/DetailStrip")); });
    Engine::Scene::RegisterTemplate(std::string("Prefabs/Interface/") + TEMPLATE, Build);
    Engine::Scene::RegisterTemplate(ROW, BuildRow);
    Engine::Scene::RegisterTemplate(THUMBNAIL, BuildThumbnail);
    Engine::Scene::RegisterTemplate(SKYLOOM_ICON, [](SceneObject& root) { BuildAppIcon(root, "Icons/Globe"); });
    Engine::Scene::RegisterTemplate(GLIMMERFOLD_ICON, [](SceneObject& root) { BuildAppIcon(root, "Icons/Sparkle"); });
    PictureItem::RegisterTemplates();
}

} // namespace Orvane::Interface::NewsFeed
