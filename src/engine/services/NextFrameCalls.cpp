/*
 * Queues callbacks and runs them in posting order on the next Input call; a call that throws is
 * logged and the rest still run.
 */
#include "engine/services/NextFrameCalls.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

void NextFrameCalls::Post(std::function<void()> call) {
  if (!call) {
    LogError("NextFrameCalls::Post: an empty call; ignored");
    return;
  }
  pending.push_back(std::move(call));
}

void NextFrameCalls::Input(World&) {
  std::vector<std::function<void()>> due;
  // Swapping first keeps the loop valid: a call that posts appends to pending, not to the vector
  // being walked.
  due.swap(pending);
  for (auto& call : due) {
    try {
      call();
    } catch (const std::exception& error) {
      LogError(std::string("a next-frame call threw: ") + error.what());
    } catch (...) {
      LogError("a next-frame call threw");
    }
  }
}

}  // namespace engine
