/*
 * Reads a content folder into a GameContent and stops at the first problem. LoadGameContent reads
 * the game file, then products, templates and the levels; LoadLevelInto builds one level by
 * passing its JSON sections to the Read functions and the finished level to the Check functions.
 * The functions working on one file share its FieldReader, which keeps the first error and turns
 * later reads into no-ops, so they can run in sequence and the error is collected at the end. A
 * level joins the content only after its checks have passed.
 */
#include "content/ContentLoader.h"

#include <memory>
#include <utility>

#include "content/FieldReader.h"
#include "content/ProductLoader.h"
#include "content/SceneryReader.h"
#include "content/TemplateLoader.h"
#include "content/TruckReader.h"
#include "engine/storage/ExecutableFolder.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"

#if !defined(CURBSIDE_CONTENT_DIR) || !defined(CURBSIDE_BUILD_BIN_DIR) || \
    !defined(CURBSIDE_INSTALLED_CONTENT)
#error "CURBSIDE_CONTENT_DIR, CURBSIDE_BUILD_BIN_DIR and CURBSIDE_INSTALLED_CONTENT must be set"
#endif

namespace content {
namespace {

// The file's JSON, or the reader's first error when it is missing or is not JSON.
Json ReadFile(FieldReader& reader, const std::filesystem::path& file) {
  // The empty value returned on a failure is never looked into: the reader already holds an error,
  // and Field returns null before it touches the object.
  const auto text = engine::ReadWholeFile(file);
  if (!text.Ok()) {
    reader.Fail("(file)", text.Error() == engine::StorageError::NotFound
                              ? "the file is missing"
                              : "could not be read: " + text.Message());
    return {};
  }
  auto parsed = engine::ParseJson(text.Value(), file.filename().string());
  if (!parsed.Ok()) {
    reader.Fail("(file)", "not valid JSON: " + parsed.Message());
    return {};
  }
  // A file holding just [] or 5 is valid JSON, so it is refused here; otherwise the first Field
  // call would blame whichever key it was asked for.
  if (!parsed.Value().is_object()) {
    reader.Fail("(file)", "expected a JSON object at the top");
    return {};
  }
  return std::move(parsed).Value();
}

// A level path must stay inside the content folder.
bool IsInsideFolder(const std::filesystem::path& relative) {
  // Judged on the text alone, without touching the disk. "levels/a.json" passes, while "../a.json"
  // is refused and so is "levels/../a.json", although that one would end up inside. An empty path
  // is refused because joining it to the folder names the folder itself.
  if (relative.empty() || relative.is_absolute()) return false;
  for (const auto& part : relative) {
    if (part == "..") return false;
  }
  return true;
}

// Both sections and every key in them may be absent, and then `startup` keeps the value it came
// with. A section that is present but is not an object is an error, not an absence.
void ReadStartup(FieldReader& reader, const Json& root, StartupSettings& startup) {
  if (const Json* gm = reader.Field(root, "", "gameManager", false)) {
    if (reader.Object(*gm, "gameManager") != nullptr) {
      reader.Optional(*gm, "gameManager", "resetGameStateOnStart", startup.resetGameStateOnStart);
      reader.Optional(*gm, "gameManager", "startGameWithSpecialLevel",
                      startup.startGameWithSpecialLevel);
      reader.Optional(*gm, "gameManager", "startLevelIndex", startup.startLevelIndex);
      reader.Optional(*gm, "gameManager", "wrappedPriceStep", startup.wrappedPriceStep);
      // The negated form also refuses NaN, for which both comparisons are false. It runs even when
      // a read above has failed, which does no harm because Fail keeps the first error.
      if (!(startup.wrappedPriceStep >= 0.0f && startup.wrappedPriceStep <= 10.0f)) {
        reader.Fail("gameManager.wrappedPriceStep", "must be between 0 and 10");
      }
    }
  }
  if (const Json* lm = reader.Field(root, "", "levelManager", false)) {
    if (reader.Object(*lm, "levelManager") != nullptr) {
      reader.Optional(*lm, "levelManager", "confettiSpawnOffset", startup.confettiSpawnOffset);
      reader.Optional(*lm, "levelManager", "confettiDelay", startup.confettiDelay);
      reader.Optional(*lm, "levelManager", "finishScreenDelay", startup.finishScreenDelay);
      reader.Optional(*lm, "levelManager", "failedScreenDelay", startup.failedScreenDelay);
      reader.Optional(*lm, "levelManager", "rewardCoinCount", startup.rewardCoinCount);
    }
  }
}

constexpr float kMaxTierValue = 1'000'000.0f;

// Reads one price table, keeping the list's order, and stops at the first bad entry. With a price
// of -1 in the second entry of "coordinator.chefUpgrades", Index and Join build the path
// "coordinator.chefUpgrades[1].price" for the error, and no third entry is read.
UpgradeTable ReadTiers(FieldReader& reader, const Json& list, const std::string& path) {
  UpgradeTable tiers;
  const Json* array = reader.Array(list, path);
  if (array == nullptr) return tiers;
  for (size_t i = 0; i < array->size() && reader.Ok(); ++i) {
    const std::string at = FieldReader::Index(path, i);
    const Json& entry = (*array)[i];
    UpgradeScriptableObject tier;
    if (const Json* price = reader.Field(entry, at, "price", true)) {
      // On a value of the wrong type Int reports the error itself and returns 0, so the check
      // below speaks only of numbers that were really in the file.
      tier.price = reader.Int(*price, FieldReader::Join(at, "price"), 0);
      // -1 means "no further level" to the director, and a negative price would pay the buyer.
      if (reader.Ok() && tier.price < 0) {
        reader.Fail(FieldReader::Join(at, "price"), "must be 0 or more");
      }
    }
    if (const Json* value = reader.Field(entry, at, "value", true)) {
      tier.value = reader.Number(*value, FieldReader::Join(at, "value"), 0.0f);
      // An income factor or a boost's seconds; far beyond any design, and kept finite.
      if (reader.Ok() && !(tier.value >= 0.0f && tier.value <= kMaxTierValue)) {
        reader.Fail(FieldReader::Join(at, "value"), "must be from 0 to 1000000");
      }
    }
    // The entry that failed is appended too, so the table means nothing unless the reader is still
    // Ok; LoadLevelInto then drops the whole level.
    tiers.push_back(tier);
  }
  return tiers;
}

// Overwrites just the keys the level gives, over the defaults set in DirectorTuning. The ranges
// are checked after all the reads, so a level that leaves a key out has its default checked as
// well.
void ReadCoordinator(FieldReader& reader, const Json& object, CoordinatorSettings& c) {
  const std::string p = "coordinator";
  if (reader.Object(object, p) == nullptr) return;
  reader.Optional(object, p, "chefPrefab", c.chefPrefab);
  reader.Optional(object, p, "customerPrefab", c.customerPrefab);
  reader.Optional(object, p, "machinePrefab", c.machinePrefab);
  reader.Optional(object, p, "counterPrefab", c.counterPrefab);
  reader.Optional(object, p, "popularityObjectPositions", c.popularityObjectPositions);
  // The JSON key of each table comes from the kind's own Info, so a kind listed in kUpgradeKinds
  // is read without a further line here. A table that is present replaces the whole list for its
  // kind; it is not merged with it.
  for (UpgradeKind kind : kUpgradeKinds) {
    const std::string key(Info(kind).table);
    if (const Json* list = reader.Field(object, p, key, false)) {
      c.upgrades[kind] = ReadTiers(reader, *list, FieldReader::Join(p, key));
    }
  }
  reader.Optional(object, p, "pedestrianSpawnPosition", c.pedestrianSpawnPosition);
  reader.Optional(object, p, "pedestrianDestroyPosition", c.pedestrianDestroyPosition);
  reader.Optional(object, p, "minPedestrianSpawnInterval", c.minPedestrianSpawnInterval);
  reader.Optional(object, p, "customerSpawnProbability", c.customerSpawnProbability);
  reader.Optional(object, p, "maxSpeed", c.maxSpeed);
  reader.Optional(object, p, "minTapInterval", c.minTapInterval);
  reader.Optional(object, p, "speedChange", c.speedChange);
  reader.Optional(object, p, "popularityBoostVisuals", c.popularityBoostVisuals);
  reader.Optional(object, p, "autoTap", c.autoTap);
  reader.Optional(object, p, "chefSpawnPosition", c.chefSpawnPosition);
  reader.Optional(object, p, "chefSpawnRadius", c.chefSpawnRadius);
  // After a failed read some values are still defaults, so judging them would say nothing about
  // the file.
  if (!reader.Ok()) return;
  if (!(c.chefSpawnRadius >= 0.0f && c.chefSpawnRadius <= 20.0f)) {
    reader.Fail(FieldReader::Join(p, "chefSpawnRadius"), "must lie in [0, 20]");
    return;
  }
  // Plain comparisons are enough here, since Number has already refused anything that is not
  // finite. Both ends are allowed: an interval of 0 and a probability of 1 pass. The defaults 0.5,
  // 1 and 3 pass as well.
  if (c.minPedestrianSpawnInterval < 0.0f || c.minPedestrianSpawnInterval > 20.0f) {
    reader.Fail(FieldReader::Join(p, "minPedestrianSpawnInterval"), "must lie in [0, 20]");
  } else if (c.customerSpawnProbability < 0.0f || c.customerSpawnProbability > 1.0f) {
    reader.Fail(FieldReader::Join(p, "customerSpawnProbability"), "must lie in [0, 1]");
  } else if (c.maxSpeed < 1.0f) {
    reader.Fail(FieldReader::Join(p, "maxSpeed"), "must be 1 or more");
  }
}

// Pieces keep the order of the list. A piece that fails is appended as well, but the loop ends
// there and the level is never added to the content.
void ReadScenery(FieldReader& reader, const Json& list, std::vector<SceneryPiece>& scenery) {
  const Json* array = reader.Array(list, "scenery");
  if (array == nullptr) return;
  for (size_t i = 0; i < array->size() && reader.Ok(); ++i) {
    SceneryPiece piece;
    ReadSceneryPiece(reader, (*array)[i], FieldReader::Index("scenery", i), true, piece);
    scenery.push_back(std::move(piece));
  }
}

// The level's own camera; a level file without one keeps the defaults.
void ReadCamera(FieldReader& reader, const Json& object, LevelCamera& camera) {
  const std::string p = "camera";
  if (reader.Object(object, p) == nullptr) return;
  reader.Optional(object, p, "position", camera.position);
  reader.Optional(object, p, "lookAt", camera.lookAt);
  reader.Optional(object, p, "fieldOfView", camera.fieldOfView);
  reader.Optional(object, p, "fitWidth", camera.fitWidth);
  reader.Optional(object, p, "fitHeight", camera.fitHeight);
  if (!reader.Ok()) return;
  // The two sizes work as a pair: (0, 0) passes as unset and (8, 5) passes as set, while (8, 0)
  // fails because one side of the comparison is true and the other false. The error is filed under
  // fitWidth whichever of the two is wrong.
  if (camera.fitWidth < 0.0f || camera.fitHeight < 0.0f ||
      (camera.fitWidth > 0.0f) != (camera.fitHeight > 0.0f)) {
    reader.Fail(FieldReader::Join(p, "fitWidth"),
                "fitWidth and fitHeight must both be above 0, or both be left out");
    return;
  }
  // The camera refuses these angles, and a camera on its own target has no direction.
  if (camera.fieldOfView <= 0.0f || camera.fieldOfView >= 180.0f) {
    reader.Fail(FieldReader::Join(p, "fieldOfView"), "must lie between 0 and 180, both excluded");
  } else if (glm::length(camera.lookAt - camera.position) < 0.01f) {
    // The distance is measured rather than tested for equality, so a near miss is caught too: from
    // (0, 5, 0) to (0, 5, 0.005) is 0.005, below the limit of 0.01.
    reader.Fail(FieldReader::Join(p, "lookAt"), "must lie away from camera.position");
  }
}

// The level's director must be able to build its agents and stations from loaded templates.
void CheckTemplateNames(FieldReader& reader, const TemplateDefinitions& templates,
                        const CoordinatorSettings& c) {
  // `found` is worked out by the caller before this runs, so the lookups happen even after an
  // error and their answers are then ignored. The prefab names default to empty, which is why a
  // name left out gets its own message instead of one quoting "".
  const auto check = [&](const char* key, const std::string& name, const char* kind, bool found) {
    if (!reader.Ok() || found) return;
    const std::string field = FieldReader::Join("coordinator", key);
    if (name.empty()) {
      reader.Fail(field, std::string("must name a ") + kind + " template of " + kTemplatesFileName);
    } else {
      reader.Fail(field, std::string("no ") + kind + " template in " + kTemplatesFileName +
                             " is called \"" + name + "\"");
    }
  };
  // The order of these calls decides which name is reported when several are wrong: chef,
  // customer, machine, then counter.
  check("chefPrefab", c.chefPrefab, "chef", templates.FindChef(c.chefPrefab) != nullptr);
  check("customerPrefab", c.customerPrefab, "customer",
        templates.FindCustomer(c.customerPrefab) != nullptr);
  check("machinePrefab", c.machinePrefab, "machine",
        templates.FindMachine(c.machinePrefab) != nullptr);
  check("counterPrefab", c.counterPrefab, "counter",
        templates.FindCounter(c.counterPrefab) != nullptr);
}

// Payment and boosts read a tier, so those tables cannot be empty. A stall's chef and machine
// tables longer than its anchors can still be played, but never finished: a warning.
void CheckTables(FieldReader& reader, const std::string& label, const LevelDefinition& level,
                 std::vector<std::string>& warnings) {
  // An empty income or popularity table stops the load, while too many chef or machine tiers only
  // add a line to `warnings`. Nothing after the warnings can fail the reader, so they are recorded
  // just for a level that is going to be added.
  const CoordinatorSettings& c = level.coordinator;
  if (reader.Ok() && c.upgrades[UpgradeKind::Income].empty()) {
    reader.Fail("coordinator.incomeUpgrades", "needs at least one tier (every payment reads one)");
  }
  if (reader.Ok() && c.upgrades[UpgradeKind::Popularity].empty()) {
    reader.Fail("coordinator.popularityUpgrades",
                "needs at least one tier (a boost's price and length read one)");
  }
  // Truck levels leave here because their slots come with the segments, so the anchors listed in
  // the file are not the full count to compare with.
  if (!reader.Ok() || level.kind != LevelKind::Stall) return;
  // Equal counts are fine: 4 tiers on 4 anchors say nothing, while 5 tiers on 4 anchors add a
  // warning.
  const auto warn = [&](const char* table, size_t tiers, const char* anchors, size_t count) {
    if (tiers <= count) return;
    warnings.push_back("Level \"" + level.name + "\" (" + label + "): coordinator." + table +
                       " has " + std::to_string(tiers) + " tiers but only " +
                       std::to_string(count) + " " + anchors +
                       " anchors, so the level can never be finished");
  };
  warn("chefUpgrades", c.upgrades[UpgradeKind::Chef].size(), "counter",
       level.counterPositions.size());
  warn("machineUpgrades", c.upgrades[UpgradeKind::Machine].size(), "machine",
       level.machinePositions.size());
}

// Chefs appear inside the spawn disc: none may stand inside a machine. Truck machine slots
// come with segments, the first at (0, 1, 3).
void CheckChefSpawn(FieldReader& reader, const LevelDefinition& level) {
  // Compares each known machine anchor with the spawn disc on the floor plane; height plays no
  // part. It must run after the coordinator, the anchors and the truck have been read, since it
  // uses all three.
  if (!reader.Ok()) return;
  const CoordinatorSettings& c = level.coordinator;
  std::vector<engine::Vec3> anchors = level.machinePositions;
  // Works on a copy of the anchors, so the level itself does not gain this slot. In the message it
  // takes the index after the listed anchors, which is [0] when the file lists none.
  if (level.truck && level.truck->startSegment) anchors.emplace_back(0.0f, 1.0f, 3.0f);
  for (size_t i = 0; i < anchors.size(); ++i) {
    const float dx = anchors[i].x - c.chefSpawnPosition.x;
    const float dz = anchors[i].z - c.chefSpawnPosition.z;
    // Squared distances are compared, which avoids a root. With the default radius 1 the reach is
    // 1 + 0.9 = 1.9, or 3.61 squared. Seen from the default centre, an anchor 1 across and 1.5
    // deep gives 1 + 2.25 = 3.25 and is refused, while the truck's first slot, 3 away, gives 9 and
    // passes. Exactly touching is allowed.
    const float reach = c.chefSpawnRadius + DirectorTuning::kMachineClearance;
    if (dx * dx + dz * dz < reach * reach) {
      reader.Fail("coordinator.chefSpawnPosition",
                  "the chefs' spawn area (radius " + std::to_string(c.chefSpawnRadius) +
                      ") overlaps machinePositions[" + std::to_string(i) +
                      "]: chefs would appear inside a machine");
      return;
    }
  }
}

}  // namespace

std::filesystem::path DefaultContentFolder() {
  const std::filesystem::path self = engine::ExecutableFolder();
  // The browser has no executable's folder: its content is packed at the built-in path.
  if (self.empty()) return CURBSIDE_CONTENT_DIR;
  // Only a program still in the build tree reads the source tree's content; an installed one,
  // wherever its prefix was moved, reads the copy installed beside it and nothing else.
  // Compared as text (the build folder is resolved when configured), so an installed program
  // never so much as looks at the build tree.
  if (self.lexically_normal() == std::filesystem::path(CURBSIDE_BUILD_BIN_DIR).lexically_normal()) {
    return CURBSIDE_CONTENT_DIR;
  }
  // Normalising folds away any ".." in the joined path: a setting of "../share/x" turns
  // "/opt/app/bin" into "/opt/app/share/x".
  return (self / CURBSIDE_INSTALLED_CONTENT).lexically_normal();
}

// Builds the level in an object of its own and appends it at the very end, so a level that fails
// leaves content.levels as it was. `file` is what gets opened; `label` is only what the messages
// show.
std::string LoadLevelInto(GameContent& content, const std::filesystem::path& file,
                          const std::string& label) {
  FieldReader reader(label);
  const Json root = ReadFile(reader, file);
  auto level = std::make_shared<LevelDefinition>();
  level->file = file;
  if (const Json* name = reader.Field(root, "", "name", true)) {
    level->name = reader.String(*name, "name");
  }
  // The kind has to be read before the anchors and the truck, because it decides which of them are
  // required.
  if (const Json* kind = reader.Field(root, "", "kind", true)) {
    const std::string text = reader.String(*kind, "kind");
    if (text == "stall") {
      level->kind = LevelKind::Stall;
    } else if (text == "truck") {
      level->kind = LevelKind::Truck;
    } else if (reader.Ok()) {
      // When the kind is not a string at all, String has already reported that and returned an
      // empty text, so this message is kept for strings that name no known kind.
      reader.Fail("kind", "expected \"stall\" or \"truck\", got \"" + text + "\"");
    }
  }
  if (const Json* scenery = reader.Field(root, "", "scenery", true)) {
    ReadScenery(reader, *scenery, level->scenery);
  }
  if (const Json* camera = reader.Field(root, "", "camera", false)) {
    ReadCamera(reader, *camera, level->camera);
  }
  // A truck's slots come with its segments, so a truck level may leave its anchors out.
  const bool isTruck = level->kind == LevelKind::Truck;
  // For a stall a missing list is an error; for a truck it is not, yet a list that is given is
  // still read and kept.
  if (const Json* counters = reader.Field(root, "", "counterPositions", !isTruck)) {
    level->counterPositions = reader.Vectors(*counters, "counterPositions");
  }
  if (const Json* machines = reader.Field(root, "", "machinePositions", !isTruck)) {
    level->machinePositions = reader.Vectors(*machines, "machinePositions");
  }
  if (const Json* truck = reader.Field(root, "", "truck", isTruck)) {
    if (isTruck) {
      // emplace creates the truck inside the level and ReadTruck fills it in place, so
      // level->truck is set for truck levels only.
      ReadTruck(reader, *truck, level->truck.emplace());
    } else if (reader.Ok()) {
      reader.Fail("truck", "only a level of kind \"truck\" has a truck");
    }
  }
  // A level without this section is not refused here, but the defaults then face the same checks
  // below, and the template names among them are empty.
  if (const Json* coordinator = reader.Field(root, "", "coordinator", false)) {
    ReadCoordinator(reader, *coordinator, level->coordinator);
  }
  // These checks compare sections with each other and with the loaded templates, so they wait
  // until everything is read. Each does nothing once the reader has failed, and CheckTables comes
  // last so that no warning is recorded for a level that an earlier check refused.
  CheckTemplateNames(reader, content.templates, level->coordinator);
  CheckChefSpawn(reader, *level);
  CheckTables(reader, label, *level, content.warnings);
  if (!reader.Ok()) return reader.Error();
  content.levels.push_back(std::move(level));
  return {};
}

ContentResult LoadGameContent(const std::filesystem::path& folder) {
  ContentResult result;
  const std::filesystem::path gameFile = folder / kGameFileName;
  // This reader covers the game file only; each level gets its own in LoadLevelInto, so an error
  // names the file it came from.
  FieldReader reader(gameFile.string());
  const Json root = ReadFile(reader, gameFile);
  std::vector<std::string> levelFiles;
  if (const Json* list = reader.Field(root, "", "levelData", true)) {
    levelFiles = reader.Strings(*list, "levelData");
    if (reader.Ok() && levelFiles.empty()) reader.Fail("levelData", "names no level");
  }
  // All the paths are checked before any level is opened, so a bad last entry is reported even if
  // an earlier level file is broken too.
  for (size_t i = 0; i < levelFiles.size() && reader.Ok(); ++i) {
    if (!IsInsideFolder(levelFiles[i])) {
      reader.Fail(FieldReader::Index("levelData", i),
                  "\"" + levelFiles[i] + "\" must be a relative path inside the content folder");
    }
  }
  ReadStartup(reader, root, result.content.startup);
  if (!reader.Ok()) {
    result.error = reader.Error();
    return result;
  }
  result.content.folder = folder;
  // The first error empties the content, so a caller never sees a half-loaded game.
  const auto fail = [&result](std::string error) {
    // The message is taken by value, so emptying the content cannot destroy it while it is in use.
    // The lambda returns a copy of `result`, which the callers below return in turn.
    result.error = std::move(error);
    result.content = GameContent();
    return result;
  };
  // Levels name templates and templates name products, so they load in that order.
  ProductsResult products = LoadProducts(folder);
  if (!products.Ok()) return fail(std::move(products.error));
  result.content.products = std::move(products.products);
  TemplatesResult templates = LoadTemplates(folder);
  if (!templates.Ok()) return fail(std::move(templates.error));
  // The products are already in the content, while the templates are still in their own result:
  // they move over only once the products their machines name are known to exist.
  std::string unknownProduct =
      CheckMachineProducts(templates.templates, result.content.products, kTemplatesFileName);
  if (!unknownProduct.empty()) return fail(std::move(unknownProduct));
  // Must come before the loop, since LoadLevelInto looks its template names up in
  // content.templates.
  result.content.templates = std::move(templates.templates);
  // Levels are appended in the order of levelData, so the list in the game file sets the order of
  // content.levels.
  for (const std::string& relative : levelFiles) {
    const std::filesystem::path file = folder / relative;
    std::string error = LoadLevelInto(result.content, file, file.string());
    if (!error.empty()) return fail(std::move(error));
  }
  return result;
}

}  // namespace content
