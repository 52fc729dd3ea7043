/// Reading for the tests of the packaged lists.
#pragma once

#include "engine/base/files.h"

#include <map>

namespace Testing {

/// A file of the app's data folder; throws when it is missing.
Engine::Bytes PackagedBytes(const std::string& name);
std::string PackagedText(const std::string& name);

/// The rows of a comma-separated reference file, each by column name. Fields after a quoted one may be shifted.
using ReferenceRow = std::map<std::string, std::string>;
std::vector<ReferenceRow> ReferenceTable(const std::filesystem::path& file);

} // namespace Testing
