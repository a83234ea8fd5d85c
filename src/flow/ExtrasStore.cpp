/*
 * Keeps the extras in memory and mirrors them to one JSON file. Awake settles the path, loads,
 * then hands the store to the truck links; from then on each setter changes the memory first and
 * writes the whole file through Store. A failed write therefore loses nothing while the game runs,
 * since the next one carries every earlier change. Loading takes each level, the away record and
 * the settings separately, so one bad part costs only itself.
 */
#include "flow/ExtrasStore.h"

#include <charconv>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/storage/Json.h"
#include "engine/storage/QuotedPath.h"

namespace flow {
namespace {

using Json = nlohmann::ordered_json;
using engine::JsonExcerpt;

// These names are shared by the parsers and Serialize. Renaming one makes existing files lose that
// value without an error, because a missing key just means its default.
constexpr const char* kLevels = "levels";
constexpr const char* kStartCoins = "truckStartCoinsGiven";
constexpr const char* kSegments = "truckSegments";
constexpr const char* kAway = "away";
constexpr const char* kLastSeen = "lastSeen";
constexpr const char* kPendingCoins = "pendingCoins";

// The away record, or why it cannot be taken.
bool ParseAway(const Json& value, AwayRecord& record, std::string& why) {
  if (!value.is_object()) {
    why = std::string("\"") + kAway + "\" must be an object";
    return false;
  }
  // A missing key is no error: the record keeps its default, here no time at all.
  if (auto it = value.find(kLastSeen); it != value.end()) {
    // A number past the 64-bit range reads as negative here, and is refused with those below 0.
    if (!it->is_number_integer() || it->get<int64_t>() < 0) {
      why = std::string("\"") + kAway + "\" \"" + kLastSeen +
            "\" must be whole seconds since 1970, got " + JsonExcerpt(*it);
      return false;
    }
    record.lastSeen = it->get<int64_t>();
  }
  if (auto it = value.find(kPendingCoins); it != value.end()) {
    // The range is checked in 64 bits before the cast, so a count above 2147483647 is refused
    // instead of wrapping to another number.
    if (!it->is_number_integer() || it->get<int64_t>() < 0 ||
        it->get<int64_t>() > std::numeric_limits<int32_t>::max()) {
      why = std::string("\"") + kAway + "\" \"" + kPendingCoins +
            "\" must be a whole number of coins, 0 or more, got " + JsonExcerpt(*it);
      return false;
    }
    record.pendingCoins = static_cast<int32_t>(it->get<int64_t>());
  }
  return true;
}

// A level index as the file spells it: decimal digits, 0 or more, within 32 bits.
bool ParseLevelKey(const std::string& key, int32_t& level) {
  const char* end = key.data() + key.size();
  auto [ptr, error] = std::from_chars(key.data(), end, level);
  // Each test refuses something different: "2x" stops short of the end, "99999999999" sets the
  // error, and "-1" parses but is below 0.
  return error == std::errc() && ptr == end && !key.empty() && level >= 0;
}

// One level's entry, or why it cannot be taken.
bool ParseTruck(const Json& value, truck::TruckRecord& record, std::string& why) {
  if (!value.is_object()) {
    why = std::string("is a JSON ") + value.type_name() + ", not an object";
    return false;
  }
  if (auto it = value.find(kStartCoins); it != value.end()) {
    if (!it->is_boolean()) {
      why = std::string("\"") + kStartCoins + "\" must be true or false";
      return false;
    }
    record.startCoinsGiven = it->get<bool>();
  }
  if (auto it = value.find(kSegments); it != value.end()) {
    // The length is checked before any element is read, so an oversized list is never copied.
    if (!it->is_array() || it->size() > ExtrasStore::kMaxSegments) {
      why = std::string("\"") + kSegments + "\" must be a list of at most " +
            std::to_string(ExtrasStore::kMaxSegments) + " segments";
      return false;
    }
    for (const Json& segment : *it) {
      if (!segment.is_number_integer() || segment.get<int64_t>() < truck::TruckRecord::kFront ||
          segment.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
        // Only the first 20 characters are quoted, to keep the log line short whatever the file
        // holds.
        why = std::string("\"") + kSegments + "\" holds " + segment.dump().substr(0, 20) +
              ", not -1 (the front) or an offer's index";
        return false;
      }
      record.purchases.push_back(static_cast<int32_t>(segment.get<int64_t>()));
    }
  }
  return true;
}

}  // namespace

ExtrasStore::ExtrasStore(std::filesystem::path folder) : dataFolder(std::move(folder)) {}

ExtrasStore::~ExtrasStore() {
  // The game is closing: one more try for extras that could not be written.
  if (writeFailing) Store();
}

void ExtrasStore::Awake() {
  // With no folder the path stays empty, which is what Load and Store test to stay in memory only.
  if (!dataFolder.empty()) filePath = dataFolder / kFileName;
  Load();
  // Comes after Load, so that a truck reading through the links finds the saved record and not the
  // defaults.
  GetWorld().GetSystem<truck::TruckLinks>().SetStore(this);
}

void ExtrasStore::Load() {
  // Reset first, so each early return below leaves plain defaults.
  extras = GameExtras();
  if (filePath.empty()) return;
  bool notFound = false;
  std::string bytes;
  // The raw bytes are kept beside the parsed object for the copy made further down.
  const auto object = LoadJsonObject(filePath, kMaxFileBytes, readFault, "Saved extras",
                                     "no trucks bought", &notFound, &bytes);
  if (!object) return;
  std::string problems;
  // Gathers all complaints into one string, so a file with several bad parts gives a single error
  // line.
  const auto problem = [&problems](const std::string& what) {
    if (!problems.empty()) problems += "; ";
    problems += what;
  };
  if (auto levels = object->find(kLevels); levels != object->end()) {
    if (!levels->is_object()) {
      problem(std::string("\"") + kLevels + "\" must be an object");
    } else {
      for (const auto& [key, value] : levels->items()) {
        int32_t level = 0;
        // A fresh record for each entry: if the start coins parse but the segments do not, the
        // half-filled record is dropped and the level is left out.
        truck::TruckRecord record;
        std::string why;
        if (!ParseLevelKey(key, level)) {
          problem("level \"" + key.substr(0, 20) + "\" is not a level index");
        } else if (!ParseTruck(value, record, why)) {
          problem("level " + key + " " + why);
        } else {
          extras.trucks[level] = std::move(record);
        }
      }
    }
  }
  if (auto away = object->find(kAway); away != object->end()) {
    // Parsed into a local for the same reason, so a good lastSeen beside a bad pendingCoins is not
    // taken alone.
    AwayRecord record;
    std::string why;
    if (ParseAway(*away, record, why)) {
      extras.away = record;
    } else {
      problem(why);
    }
  }
  if (auto settings = object->find(kSettingsKey); settings != object->end()) {
    PlayerSettings record;
    std::string why;
    if (ParsePlayerSettings(*settings, record, why)) {
      extras.settings = record;
    } else {
      problem(why);
    }
  }
  if (problems.empty()) return;
  // The next save drops what could not be taken: a copy keeps the player's bytes.
  const std::filesystem::path copy = FreeBrokenName(filePath);
  // Written from the bytes as read, since extras no longer holds the refused parts. The original
  // file stays in place until the next Store replaces it.
  const engine::StorageStatus kept = engine::WriteFileAtomic(copy, bytes);
  engine::LogError("Saved extras " + engine::QuotedPath(filePath) + ": " + problems +
                   (kept.Ok() ? "; kept a copy of the file as " + engine::QuotedPath(copy)
                              : "; could not keep a copy (" + kept.Message() + ")"));
}

// Levels are always written, even when empty, while away and settings appear only when they differ
// from their defaults: fresh extras give {"levels":{}}. The map is ordered by level index, so
// equal extras give equal text.
std::string ExtrasStore::Serialize(const GameExtras& value) {
  Json levels = Json::object();
  for (const auto& [level, record] : value.trucks) {
    Json entry = Json::object();
    entry[kStartCoins] = record.startCoinsGiven;
    entry[kSegments] = record.purchases;
    levels[std::to_string(level)] = std::move(entry);
  }
  Json root = Json::object();
  root[kLevels] = std::move(levels);
  if (value.away != AwayRecord()) {
    Json away = Json::object();
    // Pending coins can exist without a clock time, so lastSeen is left out on its own.
    if (value.away.lastSeen) away[kLastSeen] = *value.away.lastSeen;
    away[kPendingCoins] = value.away.pendingCoins;
    root[kAway] = std::move(away);
  }
  if (value.settings != PlayerSettings()) root[kSettingsKey] = PlayerSettingsJson(value.settings);
  return root.dump();
}

void ExtrasStore::Store() {
  if (filePath.empty()) return;
  const engine::StorageStatus status =
      engine::WriteFileAtomic(filePath, Serialize(extras), writeFault);
  // Success is logged only after a failure, to close the error reported earlier.
  if (status.Ok()) {
    if (writeFailing) engine::LogInfo("Saved extras written again to " + engine::QuotedPath(filePath));
    writeFailing = false;
    return;
  }
  // Only the first failure in a row is logged; later ones stay quiet until a write succeeds. The
  // flag also makes the destructor try once more.
  if (!writeFailing) {
    engine::LogError("Saved extras not written: " + status.Message() +
                     "; play goes on and the next change tries again");
  }
  writeFailing = true;
}

truck::TruckRecord ExtrasStore::GetTruck() const {
  // Uses find, as indexing would add an empty entry for a level that was merely asked about.
  auto it = extras.trucks.find(currentLevel);
  return it != extras.trucks.end() ? it->second : truck::TruckRecord();
}

void ExtrasStore::SetTruck(const truck::TruckRecord& record) {
  // Replaces the record of the current level, so SetCurrentLevel must come first or the truck is
  // saved under another index.
  extras.trucks[currentLevel] = record;
  Store();
}

void ExtrasStore::SetAway(const AwayRecord& record) {
  extras.away = record;
  Store();
}

void ExtrasStore::SetSettings(const PlayerSettings& settings) {
  // Unchanged settings cost no file write; the other setters write on each call.
  if (settings == extras.settings) return;
  extras.settings = settings;
  Store();
}

}  // namespace flow
