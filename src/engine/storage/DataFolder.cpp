/*
 * Chooses the folder for persistent data and can create it. ChooseDataFolder checks the app folder
 * name, then tries the sources in turn and returns at the first usable one; OpenDataFolder calls
 * it and then works on the disk. The environment comes in as a function, so the choice rests only
 * on the request and on what that function returns.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>

#include "engine/storage/QuotedPath.h"

namespace engine {
namespace {

// The value of a variable, or nothing when it is unset or empty.
std::optional<std::string> NonEmpty(const EnvironmentGetter& environment, const std::string& name) {
  // Calling an empty std::function would throw, so a missing getter counts as an environment with
  // nothing set. The name is empty when the app has no override variable.
  if (!environment || name.empty()) return std::nullopt;
  std::optional<std::string> value = environment(name);
  if (!value || value->empty()) return std::nullopt;
  return value;
}

// A NUL would cut the path short at the system call and name another folder.
bool HasNul(const std::string& text) { return text.find('\0') != std::string::npos; }

StorageStatus BadPath(const std::string& what) {
  return StorageStatus::Failure(StorageError::BadArgument,
                                "data folder: " + what + " holds a NUL character");
}

}  // namespace

std::optional<std::string> ProcessEnvironment(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  // A std::string must not be built from null, which is what getenv gives for an unset variable.
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string DescribeSource(const DataFolderRequest& request, DataFolderSource source) {
  switch (source) {
    case DataFolderSource::Explicit:
      return "the given folder";
    case DataFolderSource::OverrideVariable:
      return request.overrideVariable;
    case DataFolderSource::XdgDataHome:
      return "XDG_DATA_HOME";
    case DataFolderSource::Home:
      return "HOME";
  }
  // Reached only by a value outside the enum; with no default label above, compilers can warn when
  // a new source is not handled.
  return "?";
}

StorageResult<DataFolderChoice> ChooseDataFolder(const DataFolderRequest& request,
                                                 const EnvironmentGetter& environment) {
  const std::filesystem::path app(request.appFolder);
  // A path equals its own filename only when it has no separator: "my-game" passes, while "a/b"
  // yields "b" and "my-game/" yields an empty name, so both are refused. "." and ".." are their
  // own filenames and need tests by name, or the join below would land on the base folder or its
  // parent.
  if (request.appFolder.empty() || HasNul(request.appFolder) || app != app.filename() ||
      request.appFolder == "." || request.appFolder == "..") {
    return StorageStatus::Failure(
        StorageError::BadArgument,
        "data folder: the app folder must be one plain folder name, got \"" + request.appFolder +
            "\"");
  }
  // The explicit folder and the override value are used as they are; the app folder name is joined
  // on only for XDG_DATA_HOME and HOME.
  if (!request.explicitFolder.empty()) {
    if (HasNul(request.explicitFolder)) return BadPath("the given folder");
    return DataFolderChoice{request.explicitFolder, DataFolderSource::Explicit};
  }
  if (auto value = NonEmpty(environment, request.overrideVariable)) {
    // A bad override is an error and does not fall through, so the data never lands in a weaker
    // source's folder unnoticed.
    if (HasNul(*value)) return BadPath(request.overrideVariable);
    return DataFolderChoice{*value, DataFolderSource::OverrideVariable};
  }
  // The convention ignores a relative XDG_DATA_HOME rather than guess what it is relative to.
  if (auto value = NonEmpty(environment, "XDG_DATA_HOME")) {
    const std::filesystem::path xdg(*value);
    // A value that fails this test falls through to HOME. One that passes is joined: "/data" with
    // app folder "my-game" gives "/data/my-game".
    if (!HasNul(*value) && xdg.is_absolute()) {
      return DataFolderChoice{xdg / app, DataFolderSource::XdgDataHome};
    }
  }
  if (auto value = NonEmpty(environment, "HOME")) {
    if (HasNul(*value)) return BadPath("HOME");
    return DataFolderChoice{std::filesystem::path(*value) / ".local" / "share" / app,
                            DataFolderSource::Home};
  }
  return StorageStatus::Failure(StorageError::NoFolder, "data folder: HOME is not set; set " +
                                                            request.overrideVariable +
                                                            " or XDG_DATA_HOME, or name a folder");
}

StorageResult<DataFolderChoice> OpenDataFolder(const DataFolderRequest& request,
                                               const EnvironmentGetter& environment) {
  StorageResult<DataFolderChoice> chosen = ChooseDataFolder(request, environment);
  if (!chosen) return chosen;
  const DataFolderChoice& choice = chosen.Value();
  const std::string where =
      QuotedPath(choice.path) + " (from " + DescribeSource(request, choice.source) + ")";

  std::error_code error;
  const auto status = std::filesystem::status(choice.path, error);
  // Tested before creating, so that a plain file in the way gets its own error. A missing folder
  // passes and is made below.
  if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
    return StorageStatus::Failure(StorageError::NotAFolder,
                                  "data folder " + where + " exists but is not a folder");
  }
  error.clear();
  std::filesystem::create_directories(choice.path, error);
  // The error code decides, not the return value, because create_directories also returns false
  // when the folder was already there.
  if (error) {
    return StorageStatus::Failure(StorageError::CannotCreate, "could not create the data folder " +
                                                                  where + ": " + error.message());
  }
  // Looks again after creating, since success is promised only for a path that is a folder now.
  if (!std::filesystem::is_directory(choice.path, error)) {
    return StorageStatus::Failure(StorageError::NotAFolder,
                                  "data folder " + where + " is not a folder");
  }
  return chosen;
}

}  // namespace engine
