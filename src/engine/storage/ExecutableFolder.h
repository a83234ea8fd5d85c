#pragma once
// Where the running program's file is, so installed data can be found beside it wherever the
// install was moved to.
#include <filesystem>

namespace engine {

// The folder holding the running executable, resolved through symlinks; empty where the
// platform cannot say (the browser).
std::filesystem::path ExecutableFolder();

}  // namespace engine
