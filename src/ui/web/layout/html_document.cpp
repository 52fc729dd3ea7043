/*
 * Turns HTML into a WebPage of positioned words, fills, pictures, links and anchors, with litehtml
 * doing the styling and layout. The constructor parses once, fetching style sheets as they are
 * asked for, and throws if the page cannot be used. Layout can then be called repeatedly: it
 * renders for a viewport, and the library's drawing calls add items to the page being built, each
 * cut to the innermost clip box. The library counts in whole points and the page in pixels, and
 * the container converts between them with the viewport's scale.
 */
#include "ui/web/layout/html_document.h"

#include "engine/base/strings.h"
#include "engine/resources/resources.h"
#include "ui/web/layout/markup.h"
#include "ui/web/layout/page_font.h"
#include "ui/web/web_address.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <litehtml/litehtml.h>
#include <utility>
#include <vector>

using Engine::Color32;

namespace Orvane::Interface {
namespace {

constexpr int DEFAULT_FONT_SIZE = 15;
// Counts every request for a sheet over the whole document, including those that fail.
constexpr int MAX_STYLE_SHEETS = 16;
// 192 MiB of word masks, summed over all fonts and all layouts of one document.
constexpr std::size_t MAX_TEXT_BYTES = std::size_t{192} << 20;
/// No coordinate is further out, so that sums of a few cannot overflow.
constexpr int FAR = 1 << 22;
// Serves as the bottom of the clip stack and as the extent of a background that has no edge of its
// own.
constexpr PixelBox EVERYWHERE{-FAR, -FAR, FAR, FAR};

// A sheet that cannot be loaded counts as an empty one.
std::string StyleSheet(const std::string& name) {
    const Engine::Bytes bytes = Engine::Resources::LoadBytes("Web/" + name, {".css"}).value_or(Engine::Bytes());
    return Markup::WithReadableWeights({bytes.begin(), bytes.end()});
}

Color32 ToColor(const litehtml::web_color& color) {
    return {color.red, color.green, color.blue, color.alpha};
}

/// How many tables lie in one another, by the display that the style sheets give, so that a style can make tables of
/// any element. Walked with a list of its own, since the tree may be as deep as the markup allows.
std::size_t TableDepth(const litehtml::element::ptr& root) {
    std::size_t deepest = 0;
    std::vector<std::pair<litehtml::element::ptr, std::size_t>> left{{root, 0}};
    while (!left.empty()) {
        auto [element, depth] = std::move(left.back());
        left.pop_back();
        const litehtml::style_display display = element->get_display();
        // The raised depth is passed on to the children, so a table in a cell of another table
        // gives 2, while two tables side by side give 1.
        if (display == litehtml::display_table || display == litehtml::display_inline_table)
            deepest = std::max(deepest, ++depth);
        for (std::size_t child = 0; child < element->get_children_count(); ++child)
            left.emplace_back(element->get_child(int(child)), depth);
    }
    return deepest;
}

// True when the mean of the three channels is below 128: 100, 100, 100 sums to 300, under 384, and
// is dark. Alpha plays no part.
bool IsDark(const litehtml::web_color& color) {
    return color.red + color.green + color.blue < 3 * 128;
}

bool IsDrawn(const litehtml::border& side) {
    return side.width > 0 && side.style > litehtml::border_style_hidden && side.color.alpha > 0;
}

} // namespace

/// What the layout library asks of its surroundings. It works in whole points; its drawing calls become a WebPage.
class HtmlDocument::Container final : public litehtml::document_container {
public:
    // The fetcher is held by reference, so it must outlive its use here. The viewport is needed
    // before the first Layout, because the library asks for sizes and media features while it
    // parses.
    Container(const std::string& url, const PageFetcher& fetcher, const PageViewport& viewport)
        : _url(url), _baseUrl(url), _fetcher(fetcher), _viewport(viewport) {}

    // Chooses one of three stylings. A remote page whose main content can be singled out is
    // reduced to it, with the reader sheet on top; any other remote page gets the default and
    // remote sheets; a local page gets the default sheet alone.
    void Parse(std::string html) {
        const bool isRemote = WebAddress::IsRemote(_url);
        std::optional<std::string> article = isRemote ? Markup::MainContent(html) : std::nullopt;
        litehtml::css overrides;
        std::string defaults = StyleSheet("default");
        if (article) {
            html = std::move(*article);
            // No sheet of the page's own is fetched for an article, since the first request
            // already takes the count below 0.
            _sheetsLeft = 0;
            overrides.parse_stylesheet(StyleSheet("reader").c_str(), nullptr, nullptr, nullptr);
            // Selectors parsed by hand are not yet in order of precedence, and the library applies
            // them in the order they stand.
            overrides.sort_selectors();
        } else if (isRemote) {
            defaults += StyleSheet("remote");
        }
        // Quitting, or leaving the page, need not wait for the whole of a long page to be read.
        if (Markup::IsNestedTooDeeply(html, _fetcher.StopToken()))
            throw std::runtime_error(_fetcher.StopToken().stop_requested() ? "stopped"
                                                                           : "the elements are nested too deeply");

        html = Markup::WithReadableWeights(std::move(html));
        _context.load_master_stylesheet(defaults.c_str());
        // The depth check has to come before this: the library and FindLinks both go down the tree
        // by recursion, so the nesting decides how much stack they use. The overrides are applied
        // after the page's own styles.
        _document = litehtml::document::createFromUTF8(html.c_str(), this, &_context, &overrides);
        if (!_document || !_document->root())
            throw std::runtime_error("the page cannot be parsed");
        // This has to wait for the document, because the display values come from the style
        // sheets, but it still comes before any layout. A throw here leaves no HtmlDocument to lay
        // out.
        if (TableDepth(_document->root()) > Markup::MAX_TABLE_DEPTH)
            throw std::runtime_error("the tables are nested too deeply");
    }

    WebPage Layout(const PageViewport& viewport) {
        // Media queries are evaluated again just when the viewport differs from the last one used,
        // be it the constructor's or an earlier Layout's.
        if (std::exchange(_viewport, viewport) != viewport)
            _document->media_changed();
        _document->render(ToPoints(viewport.width));

        // Everything gathered for the last page is replaced, so nothing is left from an earlier
        // layout, or from one that ended in an exception.
        _page = {.url = _url, .height = Pixels(_document->height())};
        _clips = {EVERYWHERE};
        // Dark text counts on the white ground of a browser.
        if (const auto body = _document->root()->select_one("body"); body && IsDark(body->get_color("color", true)))
            _page.ground = {255, 255, 255, 255};
        const litehtml::position all(0, 0, FAR, FAR);
        _document->draw(0, 0, 0, &all);
        std::vector<std::string> unplacedIds;
        // Placements exist only after render, so links are looked for at the end. Ids that no
        // later element could take are dropped with the list.
        FindLinks(*_document->root(), {}, unplacedIds);
        // Has to follow the drawing, since that is when backgrounds ask for their pictures at a
        // given size.
        pictures.DropUnused();
        return std::move(_page);
    }

    litehtml::uint_ptr create_font(const char* families, int size, int weight, litehtml::font_style style,
                                   unsigned decoration, litehtml::font_metrics* metrics) override {
        const PageFont& font =
            _fonts.emplace_back(PageFont(families, size, weight, style == litehtml::fontStyleItalic), decoration).first;
        metrics->ascent = font.Ascent();
        metrics->descent = font.Descent();
        metrics->height = font.Ascent() + font.Descent();
        metrics->x_height = font.Size() / 2;
        // The handle is the new count, so the first font is 1 and 0 never stands for a font. Users
        // subtract one again.
        return _fonts.size();
    }
    // Fonts stay until the container goes, as removing one would shift the numbers of those after
    // it.
    void delete_font(litehtml::uint_ptr) override {}
    int text_width(const char* text, litehtml::uint_ptr font) override { return _fonts.at(font - 1).first.Width(text); }

    void draw_text(litehtml::uint_ptr, const char* text, litehtml::uint_ptr fontNumber, litehtml::web_color color,
                   const litehtml::position& place) override {
        auto& [font, decoration] = _fonts.at(fontNumber - 1);
        const PixelBox box = Pixels(place);
        // The place reaches down to the descent, so the baseline lies that far above its bottom
        // edge. The subtraction is done in points, before scaling.
        const int baseline = Pixels(double(place.y) + place.height - font.Descent());
        const std::size_t bytesBefore = font.Bytes();
        const auto& mask = font.Mask(text, _viewport.scale);
        // Adds only what the font grew by while making this mask. The throw below leaves through
        // the library's drawing call and ends the whole Layout.
        _textBytes += font.Bytes() - bytesBefore;
        if (_textBytes > MAX_TEXT_BYTES)
            throw std::runtime_error("the page has too much text");
        // The area comes from the mask's own box, set off from the word's left edge and baseline,
        // so strokes that reach beyond the laid-out place are not cut away.
        Add({box.left + mask->box.left, baseline + mask->box.top, box.left + mask->box.right,
             baseline + mask->box.bottom},
            WebPage::Word{box.left, baseline, mask, ToColor(color)});

        // The offset is in ems, positive downwards. At size 20 and scale 2, 0.15 gives 3 points,
        // so the underline starts 6 pixels below the baseline and is 2 pixels thick.
        const auto strike = [&](double ems) {
            const int top = baseline + Pixels(ems * font.Size());
            AddFill({{box.left, top, box.right, top + Pixels(1)}}, color);
        };
        if (decoration & litehtml::font_decoration_underline)
            strike(0.15);
        if (decoration & litehtml::font_decoration_linethrough)
            strike(-0.3);

        // Words that touch are parts of one word and are joined. If the last one ended at 120 and
        // this one starts at 120, no space is added; if it starts at 124, or at 0 on a new line,
        // one is.
        if (std::exchange(_textEnd, box.right) != box.left && !_page.text.empty() && !_page.text.ends_with(' '))
            _page.text += ' ';
        _page.text += text;
    }

    /// Numbered markers come through draw_text.
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override {
        const PixelBox box = Pixels(marker.pos);
        const float radius = marker.marker_type == litehtml::list_style_type_square ? 0 : float(box.Width());
        AddFill({box, {radius, radius, radius, radius}}, marker.color);
    }

    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& paint) override {
        RoundedBox shape = Rounded(paint.border_box, paint.border_radius);
        // The root's background covers the whole page, whatever the size of its box; Add still
        // cuts it to the current clip.
        shape.box = paint.is_root ? EVERYWHERE : shape.box.Within(Pixels(paint.clip_box));
        AddFill(shape, paint.color);
        if (paint.image.empty())
            return;

        const PixelBox first =
            Pixels({paint.position_x, paint.position_y, paint.image_size.width, paint.image_size.height});
        const auto image = pictures.AtSize(Resolve(paint.image, paint.baseurl.c_str()), first.Width(), first.Height());
        const bool both = paint.repeat == litehtml::background_repeat_repeat;
        // An axis that repeats is left unbounded, and one that does not is held to the first tile.
        // For a tile from (10, 20) to (42, 52) repeated across, the picture fills the rows 20 to
        // 52 over the full width of the shape.
        const PixelBox& across = both || paint.repeat == litehtml::background_repeat_repeat_x ? EVERYWHERE : first;
        const PixelBox& down = both || paint.repeat == litehtml::background_repeat_repeat_y ? EVERYWHERE : first;
        // Nothing is drawn while the picture is not at hand; the background color is already there
        // by then.
        if (image)
            Add(shape.box.Within({across.left, down.top, across.right, down.bottom}),
                WebPage::Picture{first.left, first.top, image, shape});
    }

    /// Every style is drawn solid.
    void draw_borders(litehtml::uint_ptr, const litehtml::borders& borders, const litehtml::position& place,
                      bool) override {
        const RoundedBox outer = Rounded(place, borders.radius);
        const PixelBox& box = outer.box;
        const auto width = [&](const litehtml::border& side) {
            // Taking 0.01 off makes exact halves round down: 1 point at scale 1.5 gives 1.485 and
            // so 1 pixel, not 2. A side that is drawn has at least 1 pixel, so thin lines do not
            // vanish at small scales.
            return IsDrawn(side) ? std::max(1, Pixels(side.width - 0.01)) : 0;
        };
        RoundedBox hole{{box.left + width(borders.left), box.top + width(borders.top), box.right - width(borders.right),
                         box.bottom - width(borders.bottom)}};
        // The inner curve is tighter by the width of the top border: a radius of 8 with a border
        // of 3 leaves 5, and it never drops below 0.
        std::ranges::transform(outer.radii, hole.radii.begin(),
                               [&](float radius) { return std::max(0.0f, radius - float(width(borders.top))); });

        // The top and the bottom take the corners.
        const float corner = std::min(std::ranges::max(outer.radii), float(std::min(box.Width(), box.Height())) / 2);
        // Ends the top strip at the inner edge or where the rounding stops, whichever is lower.
        // With radius 8 and width 2 it is 8 pixels high, and the left and right strips begin
        // beneath it. Without a top border they reach up to the box's edge and draw the corners
        // themselves.
        const int top = IsDrawn(borders.top) ? std::max(hole.box.top, box.top + int(corner)) : box.top;
        const int bottom = IsDrawn(borders.bottom) ? std::min(hole.box.bottom, box.bottom - int(corner)) : box.bottom;
        const int middle = (box.left + box.right) / 2;
        const std::pair<const litehtml::border&, PixelBox> sides[] = {
            {borders.top, {box.left, box.top, box.right, top}},
            {borders.bottom, {box.left, bottom, box.right, box.bottom}},
            {borders.left, {box.left, top, std::min(middle + 1, hole.box.left), bottom}},
            {borders.right, {std::max(middle, hole.box.right), top, box.right, bottom}}};
        // Each side paints the same ring, the outer shape without the hole, but only inside its
        // own strip. That is how the four sides can differ in color and still share rounded
        // corners.
        for (const auto& [side, area] : sides)
            if (IsDrawn(side))
                Add(area, WebPage::Fill{outer, ToColor(side.color), hole});
    }

    void set_clip(const litehtml::position& place, const litehtml::border_radiuses&, bool, bool) override {
        // Each box is cut to the one below it, so the last one alone is the whole clip. Rounded
        // corners are not taken into account.
        _clips.push_back(Pixels(place).Within(_clips.back()));
    }
    void del_clip() override {
        // The bottom box stays, because Add and set_clip read the last one without checking.
        if (_clips.size() > 1)
            _clips.pop_back();
    }

    void load_image(const char* source, const char* base, bool) override { pictures.Want(Resolve(source, base)); }
    // The image's own pixels count as points, so one 100 wide takes up 200 pixels at scale 2
    // unless a style sizes it. A picture not found takes no room, so a page laid out before it
    // came needs another Layout.
    void get_image_size(const char* source, const char* base, litehtml::size& size) override {
        const Engine::Image* image = pictures.Find(Resolve(source, base));
        size.width = image ? image->width : 0;
        size.height = image ? image->height : 0;
    }

    void import_css(std::string& text, const std::string& url, std::string& base) override {
        // With 16 allowed, the seventeenth request brings the count to -1 and is refused.
        if (--_sheetsLeft < 0)
            return;
        if (auto file = _fetcher.Fetch(Resolve(url, base.c_str()))) {
            text = Markup::WithReadableWeights(std::move(file->content));
            // The address that the file came from becomes the base, so relative references inside
            // the sheet are resolved against the sheet and not the page.
            base = file->url;
        }
    }

    void transform_text(std::string& text, litehtml::text_transform transform) override {
        if (transform == litehtml::text_transform_uppercase)
            text = Engine::Strings::ToUpperAscii(text);
        else if (transform == litehtml::text_transform_lowercase)
            text = Engine::Strings::ToLowerAscii(text);
        else if (transform == litehtml::text_transform_capitalize)
            text.replace(0, 1, Engine::Strings::ToUpperAscii(text.substr(0, 1)));
    }

    void get_client_rect(litehtml::position& client) const override {
        client = {0, 0, ToPoints(_viewport.width), ToPoints(_viewport.height)};
    }
    void get_media_features(litehtml::media_features& media) const override {
        media.type = litehtml::media_type_screen;
        media.width = media.device_width = ToPoints(_viewport.width);
        media.height = media.device_height = ToPoints(_viewport.height);
        media.color = 8;
        // Dots per inch, with 96 as the CSS value for scale 1, so scale 2 reports 192.
        media.resolution = Pixels(96);
    }
    void get_language(std::string& language, std::string&) const override { language = "en"; }
    // Resolved against the page's address, so a relative base works, and a missing one gives the
    // page's address again.
    void set_base_url(const char* url) override { _baseUrl = WebAddress::Resolve(_url, url ? url : ""); }
    // These are the points of CSS, 72 to the inch against 96 px: 12 of them make 16.
    int pt_to_px(int points) const override { return int(std::lround(points * 4.0 / 3)); }
    int get_default_font_size() const override { return DEFAULT_FONT_SIZE; }
    const char* get_default_font_name() const override { return "Regular"; }

    void set_caption(const char*) override {}
    void set_cursor(const char*) override {}
    void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                          const litehtml::document::ptr&) override {
        // Null tells the library to make its own element for the tag.
        return nullptr;
    }

    PagePictures pictures;

private:
    // Rounds down, so 1001 pixels at scale 2 are 500 points, and never returns less than 1, even
    // for an empty viewport.
    int ToPoints(int pixels) const { return std::max(1, int(float(pixels) / _viewport.scale)); }
    int Pixels(double points) const {
        // Clamped while still a double, so that the conversion to int cannot overflow.
        return int(std::lround(std::clamp<double>(points * _viewport.scale, -FAR, FAR)));
    }
    PixelBox Pixels(const litehtml::position& place) const {
        // Rounds the far edges and not the sizes, so boxes that touch in points also touch in
        // pixels. At scale 1.5, a box from 1 to 2 becomes 2 to 3, and the next one starts at 3.
        // draw_text relies on this to tell whether two words touch.
        return {Pixels(place.x), Pixels(place.y), Pixels(double(place.x) + place.width),
                Pixels(double(place.y) + place.height)};
    }
    RoundedBox Rounded(const litehtml::position& place, const litehtml::border_radiuses& radii) const {
        return {Pixels(place),
                {float(Pixels(radii.top_left_x)), float(Pixels(radii.top_right_x)), float(Pixels(radii.bottom_right_x)),
                 float(Pixels(radii.bottom_left_x))}};
    }
    std::string Resolve(std::string_view reference, const char* base) const {
        // A null or empty base means the document's current one.
        return WebAddress::Resolve(base && *base ? base : _baseUrl, reference);
    }

    void Add(const PixelBox& area, decltype(WebPage::Item::content) content) {
        // Whatever the clip hides completely never becomes an item.
        if (const PixelBox shown = area.Within(_clips.back()); !shown.IsEmpty())
            _page.items.push_back({shown, std::move(content)});
    }
    void AddFill(const RoundedBox& shape, const litehtml::web_color& color) {
        if (color.alpha > 0)
            Add(shape.box, WebPage::Fill{shape, ToColor(color)});
    }

    /// An inline element has no place of its own, so its link and its id go to what it holds, or to what follows.
    void FindLinks(litehtml::element& element, std::string url, std::vector<std::string>& unplacedIds) {
        // Skips the children too, so hidden links and ids are left out.
        if (!element.is_visible())
            return;
        const bool isAnchor = std::string_view(element.get_tagName()) == "a";
        // The address is passed by value: an inner link replaces it for its own descendants, and
        // siblings keep the outer one.
        if (const char* target = isAnchor ? element.get_attr("href") : nullptr)
            url = Resolve(target, nullptr);
        if (const char* id = element.get_attr("id", isAnchor ? element.get_attr("name") : nullptr))
            unplacedIds.emplace_back(id);

        const bool hasWork = !url.empty() || !unplacedIds.empty();
        // The waiting ids are shared by the whole walk, so one on an inline element goes to the
        // next element in document order that has a place. The address stays in force below, so
        // blocks inside a link each add an area.
        if (hasWork && element.get_display() != litehtml::display_inline) {
            const PixelBox area = Pixels(element.get_placement());
            for (std::string& id : std::exchange(unplacedIds, {}))
                _page.anchors.emplace(std::move(id), area.top);
            if (!url.empty() && !area.IsEmpty())
                _page.links.push_back({area, url});
        }
        for (int i = 0; i < int(element.get_children_count()); ++i)
            FindLinks(*element.get_child(i), url, unplacedIds);
    }

    // _url stays the page's own address, while _baseUrl may be changed by the document.
    std::string _url, _baseUrl;
    const PageFetcher& _fetcher;
    PageViewport _viewport;
    int _sheetsLeft = MAX_STYLE_SHEETS;
    /// With their decorations. The library knows each by its index plus one.
    std::deque<std::pair<PageFont, unsigned>> _fonts;
    std::size_t _textBytes = 0;

    WebPage _page;
    std::vector<PixelBox> _clips;
    /// The right edge of the last word.
    int _textEnd = 0;

    // The document is declared last and so destroyed first. Its destructor still calls delete_font
    // on this container, and the context it was made with has to be alive as well.
    litehtml::context _context;
    litehtml::document::ptr _document;
};

HtmlDocument::HtmlDocument(const std::string& url, std::string html, const PageFetcher& fetcher,
                           const PageViewport& viewport)
    : _container(std::make_unique<Container>(url, fetcher, viewport)) {
    _container->Parse(std::move(html));
}

// Defined here because destroying the unique_ptr needs the complete Container, which only this
// file knows.
HtmlDocument::~HtmlDocument() = default;

WebPage HtmlDocument::Layout(const PageViewport& viewport) {
    return _container->Layout(viewport);
}

// The reference points into the container and is valid as long as this document.
PagePictures& HtmlDocument::Pictures() {
    return _container->pictures;
}

} // namespace Orvane::Interface
