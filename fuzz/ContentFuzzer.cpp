// One content file on any bytes, inside an otherwise shipped content folder: the load either
// succeeds or gives one error line; it never crashes or hangs. CURBSIDE_FUZZ_FILE names the
// file (relative to the content folder).
#include <cstddef>
#include <cstdint>
#include <fstream>

#include "content/ContentLoader.h"
#include "engine/core/Log.h"
#include "fuzz/FuzzFolder.h"

namespace {

const std::filesystem::path& Content() {
  static const std::filesystem::path folder = [] {
    const std::filesystem::path copy = fuzz::ScratchFolder() / "content";
    std::filesystem::copy(content::DefaultContentFolder(), copy,
                          std::filesystem::copy_options::recursive);
    return copy;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::SetLogSink([](const engine::LogLine&) {});
  std::ofstream(Content() / CURBSIDE_FUZZ_FILE, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const content::ContentResult loaded = content::LoadGameContent(Content());
  // An error is one line of bounded length.
  if (!loaded.Ok() && (loaded.error.find('\n') != std::string::npos || loaded.error.size() > 4096)) {
    __builtin_trap();
  }
  return 0;
}
