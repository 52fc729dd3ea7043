/// The templates of the movie player: its overlay "UI/MovieInterface" and the texts "MovieTexts/MovieTitle" and
/// "MovieTexts/MovieSubtitle".
#pragma once

namespace Orvane::Skyloom::Movies {

/// Where a subtitle stands above the bottom of the screen, and a title below its top, in points: clear of the overlay's
/// bar and close button, so that neither covers a control, and never the one the other.
inline constexpr float SUBTITLE_BOTTOM = 96, TITLE_TOP = 88;

void RegisterMovieTemplates();

} // namespace Orvane::Skyloom::Movies
