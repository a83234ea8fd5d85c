#pragma once
// The persistent data folder, after the desktop pref-path convention. Strongest first:
//   1 a folder the caller names (the app's --data-dir)
//   2 the override variable the app names (an environment variable)
//   3 $XDG_DATA_HOME/<app folder>, when XDG_DATA_HOME is set and absolute
//   4 $HOME/.local/share/<app folder>
// An empty value counts as unset. Paths from outside are only ever used as folder names:
// nothing expands, splits or runs them ("~" included: that is the shell's job).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/storage/StorageResult.h"

namespace engine {

// Looks up one environment variable; tests pass their own so the real HOME never leaks in.
using EnvironmentGetter = std::function<std::optional<std::string>(const std::string& name)>;

// The process's own environment.
std::optional<std::string> ProcessEnvironment(const std::string& name);

struct DataFolderRequest {
  std::string explicitFolder;    // strongest; empty means none was given
  std::string appFolder;         // one plain folder name, e.g. "my-game"
  std::string overrideVariable;  // e.g. "MY_GAME_DATA_DIR"; empty means none
};

enum class DataFolderSource { Explicit, OverrideVariable, XdgDataHome, Home };

struct DataFolderChoice {
  std::filesystem::path path;
  DataFolderSource source = DataFolderSource::Home;
};

// Where a choice came from, for log lines: "the given folder", the variable name, ...
std::string DescribeSource(const DataFolderRequest& request, DataFolderSource source);

// Picks the folder without touching the disk.
StorageResult<DataFolderChoice> ChooseDataFolder(const DataFolderRequest& request,
                                                 const EnvironmentGetter& environment);

// Picks the folder and creates it, with its parents, if it is missing.
StorageResult<DataFolderChoice> OpenDataFolder(
    const DataFolderRequest& request, const EnvironmentGetter& environment = ProcessEnvironment);

}  // namespace engine
