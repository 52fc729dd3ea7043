#include "bake/families.h"

namespace Bake {

// Declared here and not in a header, which would make every family depend on the list of the others.
using Family = void(JobList& jobs);
Family AddBodyJobs;
Family AddSphereJobs;
Family AddRingJobs;
Family AddSectionJobs;
Family AddSpacecraftJobs;
Family AddCraftJobs;
Family AddSpriteJobs;
Family AddSkyJobs;
Family AddGalaxyDiscJobs;
Family AddPortraitJobs;
Family AddMovieIconJobs;
Family AddSplashJobs;
Family AddIconJobs;
Family AddMovieJobs;
Family AddPropJobs;
Family AddZodiacJobs;

Family AddSoundJobs;
Family AddVideoJobs;
Family AddNarrationJobs;
Family AddStarJobs;
Family AddGalaxyPointJobs;
Family AddAtlasJobs;
Family AddElementSetJobs;
Family AddPackJobs;
Family AddGalleryJobs;
Family AddServerDocumentJobs;

Family AddFontJobs;
Family AddInterfaceSpriteJobs;
Family AddSpinnerStripJobs;
Family AddBidiTableJobs;

std::vector<Job> AllJobs(const Settings& settings) {
    // Jobs start in this order, so the slow families come first.
    static constexpr Family* FAMILIES[] = {
        AddBodyJobs,
        AddSphereJobs,
        AddRingJobs,
        AddSectionJobs,
        AddSpacecraftJobs,
        AddCraftJobs,
        AddSpriteJobs,
        AddSkyJobs,
        AddGalaxyDiscJobs,

        AddNarrationJobs,
        AddSoundJobs,
        AddVideoJobs,
        AddStarJobs,
        AddGalaxyPointJobs,
        AddAtlasJobs,
        AddElementSetJobs,
        AddMovieJobs,
        AddPropJobs,
        AddZodiacJobs,

        AddFontJobs,
        AddInterfaceSpriteJobs,
        AddSpinnerStripJobs,
        AddBidiTableJobs,

        // These wait for the bodies.
        AddPortraitJobs,
        AddMovieIconJobs,
        AddSplashJobs,
        AddIconJobs,
        AddPackJobs,
        AddGalleryJobs,
        AddServerDocumentJobs,
    };

    JobList jobs(settings);
    for (Family* family : FAMILIES)
        family(jobs);
    return jobs.Take();
}

} // namespace Bake
