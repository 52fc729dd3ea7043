/// The server tree's hand-written documents, and its copies of what the app also carries.
#include "bake/framework/job.h"

namespace Bake {

void AddServerDocumentJobs(JobList& jobs) {
    const Path written = jobs.Source("server");
    const Path streaming = jobs.GetSettings().source / "assets/streaming";
    const Path apps = streaming / "apps", faq = streaming / "FAQ/faq.json";
    // The lambda copies the paths, since they are locals of this function and the job that holds
    // it outlives them.
    jobs.Add({.name = "server/documents",
              .inputs = {written, apps, faq},
              .needs = {"satellites/element-sets"},
              .run = [=](const Output& output) {
                  // FilesUnder gives paths relative to `written`, so a file keeps its subfolders
                  // when it is joined to either root.
                  for (const Path& file : FilesUnder(written))
                      output.Write("server" / file, ReadBytes(written / file));
                  output.Write("server/orvane-config/apps", ReadBytes(apps));
                  output.Write("server/FAQ/faq.json", ReadBytes(faq));
                  // The name given to Needed is the one listed in `needs` above, so the two must
                  // change together.
                  output.Write("server/-/categories/Skyloom/satellites",
                               ReadBytes(output.Needed("satellites/element-sets") / "resources/SatellitesCouch.json"));
              }});
}

} // namespace Bake
