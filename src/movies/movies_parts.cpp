/*
 * Makes the photo carousel's parts, then the scenes manager's, in one call.
 */
#include "movies/movies_parts.h"

#include "movies/carousel/photo_carousel.h"
#include "movies/spacecraft/scenes_manager.h"

namespace Orvane::Skyloom {

void MakeMoviesParts() {
    Movies::MakePhotoCarouselParts();
    Spacecraft::MakeScenesManagerParts();
}

} // namespace Orvane::Skyloom
