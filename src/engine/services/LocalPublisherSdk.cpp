/*
 * Turns Initialize into one call posted for the next frame, where Deliver marks the SDK ready and
 * runs the waiting listeners. Listeners added later go through PostDelivery as well, so a listener
 * is never called from inside AddListener. Record logs each event and, when a file is set, appends
 * it there too.
 */
#include "engine/services/LocalPublisherSdk.h"

#include <exception>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/NextFrameCalls.h"
#include "engine/storage/Json.h"

namespace engine {

struct LocalPublisherSdk::State {
  World* world = nullptr;
  std::filesystem::path eventFile;
  bool initialized = false;
  bool ready = false;
  bool deliveryPosted = false;
  std::vector<ReadyListener> waiting;

  void Record(const char* event, std::optional<int64_t> level = std::nullopt) {
    nlohmann::ordered_json line;
    line["event"] = event;
    // Tests for presence, not value, so level 0 is written. Ordered JSON keeps event, level and
    // frame in the order set here.
    if (level) line["level"] = *level;
    line["frame"] = world->GetTime().FrameCount();
    LogDebug("publisher SDK: " + DumpJsonCompact(line));
    if (eventFile.empty()) return;
    const StorageStatus written = AppendJsonLine(eventFile, line, kEventFileMaxBytes);
    if (!written)
      LogError("publisher SDK: the " + std::string(event) +
               " event was not recorded: " + written.Message());
  }

  // Asks for one Deliver in the next frame, however many reasons there are for it.
  void PostDelivery(const std::shared_ptr<State>& self) {
    if (deliveryPosted) return;
    deliveryPosted = true;
    // A strong pointer here would keep the state alive after the SDK is gone. The locked one holds
    // it through Deliver, even if a listener destroys the SDK.
    std::weak_ptr<State> weak = self;
    world->GetSystem<NextFrameCalls>().Post([weak] {
      if (auto alive = weak.lock()) alive->Deliver();
    });
  }

  void Deliver() {
    // Cleared first, so a listener that adds another can post the next delivery; left set,
    // PostDelivery would return early and the new listener would go on waiting.
    deliveryPosted = false;
    if (!ready) {
      ready = true;
      Record("ready");
    }
    // Listeners added while these run land in `waiting` again and go out next frame.
    std::vector<ReadyListener> due;
    due.swap(waiting);
    for (auto& listener : due) {
      // One listener's exception must not keep the rest from running, since they have already left
      // the waiting list.
      try {
        listener();
      } catch (const std::exception& error) {
        LogError(std::string("publisher SDK: a ready listener threw: ") + error.what());
      } catch (...) {
        LogError("publisher SDK: a ready listener threw");
      }
    }
  }
};

LocalPublisherSdk::LocalPublisherSdk(World& world, const std::filesystem::path& dataFolder)
    : state(std::make_shared<State>()) {
  state->world = &world;
  if (!dataFolder.empty()) state->eventFile = dataFolder / kEventFileName;
}

LocalPublisherSdk::~LocalPublisherSdk() = default;

void LocalPublisherSdk::Initialize() {
  if (state->initialized) {
    LogError("publisher SDK: Initialize called again; ignored");
    return;
  }
  state->initialized = true;
  state->Record("initialize");
  // ready stays false until Deliver runs, so a listener added before then only joins the waiting
  // list, and this one post serves it.
  state->PostDelivery(state);
}

bool LocalPublisherSdk::IsReady() const { return state->ready; }

void LocalPublisherSdk::AddListener(ReadyListener listener) {
  if (!listener) {
    LogError("publisher SDK: AddReadyListener with an empty listener; ignored");
    return;
  }
  state->waiting.push_back(std::move(listener));
  // Before Initialize nothing is on its way; Initialize posts the delivery.
  if (state->ready) state->PostDelivery(state);
}

void LocalPublisherSdk::LevelStarted(int64_t levelIndex) {
  if (!state->ready) {
    LogError("publisher SDK: LevelStarted(" + std::to_string(levelIndex) +
             ") before the SDK is ready");
  }
  state->Record("level_started", levelIndex);
}

void LocalPublisherSdk::LevelCompleted(int64_t levelIndex) {
  if (!state->ready) {
    LogError("publisher SDK: LevelCompleted(" + std::to_string(levelIndex) +
             ") before the SDK is ready");
  }
  state->Record("level_completed", levelIndex);
}

const std::filesystem::path& LocalPublisherSdk::EventFile() const { return state->eventFile; }

}  // namespace engine
