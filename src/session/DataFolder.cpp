/*
 * Fills in the engine's folder request with this game's folder name and override variable; it
 * looks up nothing itself.
 */
#include "session/DataFolder.h"

namespace app {

engine::DataFolderRequest GameDataFolderRequest(const std::string& explicitFolder) {
  engine::DataFolderRequest request;
  request.explicitFolder = explicitFolder;
  request.appFolder = "curbside-kitchen";
  request.overrideVariable = "CURBSIDE_DATA_DIR";
  return request;
}

}  // namespace app
