/*
 * Sets up and tears down one throwaway game for timing. Create makes the folder, then the session
 * that saves in it. The caller steps the world, calls PassStartScreen, steps again and asks
 * Playing before it starts the clock; both calls cope with there being no UIManager yet.
 */
#include "app/desktop/LevelBench.h"

#include <stdlib.h>

#include <system_error>
#include <vector>

#include "ui/UIManager.h"

namespace app {

std::unique_ptr<LevelBench> LevelBench::Create(int32_t level, uint64_t seed, std::string* error) {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "curbside-bench-XXXXXX").string();
  // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (ec || mkdtemp(name.data()) == nullptr) {
    *error = "cannot make a temporary folder for the level bench (" + pattern + ")";
    return nullptr;
  }
  auto bench = std::unique_ptr<LevelBench>(new LevelBench());
  bench->folder = name.data();
  bench->session = GameSession::Create(SessionOptions{seed, bench->folder, {}, level}, error);
  // The folder is already set, so dropping the bench here removes it too.
  if (!bench->session) return nullptr;
  return bench;
}

LevelBench::~LevelBench() {
  session.reset();  // releases the folder's lock and closes its files first
  std::error_code ec;
  if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

void LevelBench::PassStartScreen() {
  game_ui::UIManager* ui = game_ui::UIManager::Instance();
  if (ui == nullptr || !ui->startScreenScript || !ui->startScreenScript->isVisible) return;
  ui->startScreenScript->TapToStart();
}

bool LevelBench::Playing() {
  game_ui::UIManager* ui = game_ui::UIManager::Instance();
  return ui != nullptr && ui->inGameScreenScript && ui->inGameScreenScript->isVisible &&
         session->Director() != nullptr;
}

}  // namespace app
