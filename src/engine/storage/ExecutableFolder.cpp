/*
 * Finds the running program's folder through the Linux link /proc/self/exe; on other builds, or
 * when reading it fails, the path is empty.
 */
#include "engine/storage/ExecutableFolder.h"

#include <system_error>

namespace engine {

std::filesystem::path ExecutableFolder() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.parent_path();
#endif
  return {};
}

}  // namespace engine
