#include "movies/player/movie_templates.h"

#include "engine/scene/scene.h"
#include "movies/player/movie_interface.h"
#include "ui/builder.h"
#include "ui/controls/slider.h"

using namespace Engine;
using namespace Orvane::Interface;

namespace Orvane::Skyloom::Movies {
namespace {

/// The bar's height, and its room around each control.
constexpr float BAR_HEIGHT = 56, BAR_PADDING = 6;
constexpr float DIMMED_ALPHA = 0.45f;

Node<CheckBox> AddSwitch(Under parent, std::string name, std::string_view offIcon, std::string_view onIcon) {
    const Node box = AddIconCheckBox(parent, std::move(name), offIcon, onIcon);
    if (auto* off = box->Object().Find("off"); off && offIcon == onIcon)
        Control::Of(off)->alpha = DIMMED_ALPHA;
    return box;
}

void BuildOverlay(SceneObject& root) {
    const Node ui = AttachInterfaceRoot<MovieInterface>(root).TakesInput();
    ui->closeButton = AddIconButton(ui, "CloseButton", "Icons/Close", ButtonLook::Glass).Right(MARGIN).Top(MARGIN);

    const Node bar = Add(ui, "Bar").FillX(MARGIN, MARGIN).Bottom(MARGIN).Height(BAR_HEIGHT);
    const Node glass = AddGlass(bar, "background", 22);
    // Paused shows the play symbol: the switch says what a tap does.
    ui->playbackCheckBox = AddSwitch(bar, "PlayPause", "Icons/Pause", "Icons/Play").Left(BAR_PADDING);
    ui->textCheckBox = AddSwitch(bar, "Subtitles", "Icons/Subtitles", "Icons/Subtitles").Right(BAR_PADDING);
    ui->audioCheckBox = AddSwitch(bar, "VoiceOver", "Icons/SoundOff", "Icons/Sound").Right(BAR_PADDING + TOUCH_SIZE);
    ui->slider = AddSlider(bar, "Slider").FillX(BAR_PADDING + TOUCH_SIZE + 12, BAR_PADDING + 2 * TOUCH_SIZE + 12);
    ui->controls = {ui->closeButton,   ui->playbackCheckBox, ui->slider,
                    ui->audioCheckBox, ui->textCheckBox,     Handle<Control>(glass)};
}

/// A soft dark band from one edge of the screen to beyond the text, so that white words stay readable over the Sun's
/// disc. It fades with its text.
void AddShade(Under text, std::string_view picture, bool fromBottom, float reach) {
    const Node shade = AddSprite(text, "shade", picture, "Scrim").FillX(-MARGIN, -MARGIN).Height(reach).Z(1);
    if (fromBottom)
        shade.Bottom(-SUBTITLE_BOTTOM);
    else
        shade.Top(-TITLE_TOP);
}

/// The narration, centred at the bottom and wrapped to a comfortable line.
void BuildSubtitle(SceneObject& root) {
    const Node line = Attach(root).FillX(MARGIN, MARGIN).Bottom(SUBTITLE_BOTTOM).Height(TOUCH_SIZE);
    AddShade(line, "Shapes/FadeUp", true, SUBTITLE_BOTTOM + 4 * TOUCH_SIZE);
    // A second, shorter shade darkens the words' own band further: over the black sky it does not show, over a bright
    // disc it keeps white type readable.
    const Node band = AddSprite<Sprite9>(line, "band", "Shapes/Shadow", "Scrim").FillX(-32, -32).FillY(-28, -28).Z(1);
    band->SetBorders(47);
    AddLabel(line, "Text", "", "FontHeading", "Text")
        .FillX(0, 0)
        .Bottom(0)
        .Font("Regular")
        .Centered()
        .LineHeight(1.3f)
        .Growing();
}

/// Headings and captions, in the upper part of the screen, larger and thinner.
void BuildTitle(SceneObject& root) {
    const Node line = Attach(root).FillX(MARGIN, MARGIN).Top(TITLE_TOP).Height(TOUCH_SIZE);
    AddShade(line, "Shapes/FadeDown", false, TITLE_TOP + 4 * TOUCH_SIZE);
    AddLabel(line, "Text", "", "FontDisplay", "Text")
        .FillX(0, 0)
        .Top(0)
        .Font("Light")
        .Centered()
        .Tracking(0.01f)
        .Growing();
}

} // namespace

void RegisterMovieTemplates() {
    Scene::RegisterTemplate("UI/MovieInterface", BuildOverlay);
    Scene::RegisterTemplate("MovieTexts/MovieSubtitle", BuildSubtitle);
    Scene::RegisterTemplate("MovieTexts/MovieTitle", BuildTitle);
}

} // namespace Orvane::Skyloom::Movies
