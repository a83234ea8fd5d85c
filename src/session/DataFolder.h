#pragma once
// Where this game keeps its saved progress: the folder given with --data-dir, else
// $CURBSIDE_DATA_DIR, else the platform's data folder for "curbside-kitchen".
#include <string>

#include "engine/storage/DataFolder.h"

namespace app {

engine::DataFolderRequest GameDataFolderRequest(const std::string& explicitFolder);

}  // namespace app
