/*
 * Turns template JSON into chef, machine, customer and counter definitions, checking ranges, names
 * and required parts on the way. LoadTemplates reads the file and hands its text to
 * ParseTemplates, which runs ReadList once per list; ReadList calls the reader for that kind on
 * each entry. One FieldReader is passed down through these calls and holds the error, so loops and
 * range checks ask Ok() before going on. CheckMachineProducts is a separate step for afterwards,
 * since it needs the product list too.
 */
#include "content/TemplateLoader.h"

#include <set>

#include "content/FieldReader.h"
#include "content/ProductLoader.h"
#include "content/SceneryReader.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"

namespace content {

namespace {

// An optional number that, when given, must be above zero: a duration, a speed or a rate.
void OptionalPositive(FieldReader& reader, const Json& object, const std::string& at,
                      const std::string& key, float& target) {
  reader.Optional(object, at, key, target);
  // The test looks at target whether or not the key was there, so the default in the definition
  // has to be above 0 as well. Written as a negation it also refuses NaN, which target <= 0 would
  // let through.
  if (reader.Ok() && !(target > 0.0f)) reader.Fail(FieldReader::Join(at, key), "must be above 0");
}

// An optional number that, when given, must not be negative: a size or an amplitude.
void OptionalNotNegative(FieldReader& reader, const Json& object, const std::string& at,
                         const std::string& key, float& target) {
  reader.Optional(object, at, key, target);
  if (reader.Ok() && target < 0.0f) reader.Fail(FieldReader::Join(at, key), "must be 0 or more");
}

// A required non-empty name.
void ReadName(FieldReader& reader, const Json& entry, const std::string& at, std::string& name) {
  if (const Json* value = reader.Field(entry, at, "name", true)) {
    name = reader.String(*value, FieldReader::Join(at, "name"));
    if (reader.Ok() && name.empty())
      reader.Fail(FieldReader::Join(at, "name"), "must not be empty");
  }
}

// The required, non-empty "pieces" list of `object`.
void ReadPieces(FieldReader& reader, const Json& object, const std::string& at,
                std::vector<SceneryPiece>& target) {
  const Json* list = reader.Field(object, at, "pieces", true);
  if (list == nullptr) return;
  const std::string path = FieldReader::Join(at, "pieces");
  const Json* pieces = reader.Array(*list, path);
  if (pieces != nullptr && pieces->empty()) reader.Fail(path, "needs at least one piece");
  for (size_t i = 0; pieces != nullptr && i < pieces->size() && reader.Ok(); ++i) {
    SceneryPiece piece;
    ReadSceneryPiece(reader, (*pieces)[i], FieldReader::Index(path, i), false, piece);
    // A piece whose read failed is still appended, but the loop then ends and ParseTemplates
    // throws away everything read so far.
    target.push_back(std::move(piece));
  }
}

// Fills one look from the required object at key. The pieces must be given; the animation numbers
// have defaults. Chefs and machines call this once per level, and neither level borrows from the
// other.
void ReadLook(FieldReader& reader, const Json& entry, const std::string& at, const std::string& key,
              LookDefinition& look) {
  const Json* value = reader.Field(entry, at, key, true);
  if (value == nullptr) return;
  const std::string path = FieldReader::Join(at, key);
  if (reader.Object(*value, path) == nullptr) return;
  ReadPieces(reader, *value, path, look.pieces);
  OptionalNotNegative(reader, *value, path, "bobHeight", look.bobHeight);
  OptionalNotNegative(reader, *value, path, "swayDegrees", look.swayDegrees);
  OptionalPositive(reader, *value, path, "frequency", look.frequency);
}

// Smoke has no sensible colour of its own, so both colours are required.
void ReadSmoke(FieldReader& reader, const Json& entry, const std::string& at,
               const std::string& key, SmokeDefinition& smoke) {
  const Json* value = reader.Field(entry, at, key, true);
  if (value == nullptr) return;
  const std::string path = FieldReader::Join(at, key);
  if (reader.Object(*value, path) == nullptr) return;
  reader.Optional(*value, path, "position", smoke.position);
  if (const Json* color = reader.Field(*value, path, "startColor", true)) {
    ReadPaletteColor(reader, *color, FieldReader::Join(path, "startColor"), smoke.startColorName,
                     smoke.startColor);
  }
  if (const Json* color = reader.Field(*value, path, "endColor", true)) {
    ReadPaletteColor(reader, *color, FieldReader::Join(path, "endColor"), smoke.endColorName,
                     smoke.endColor);
  }
  OptionalPositive(reader, *value, path, "rate", smoke.rate);
  OptionalPositive(reader, *value, path, "lifetime", smoke.lifetime);
  OptionalNotNegative(reader, *value, path, "startSize", smoke.startSize);
  OptionalNotNegative(reader, *value, path, "endSize", smoke.endSize);
}

// A station's line: the required, non-empty "waitingPositions".
void ReadSpots(FieldReader& reader, const Json& entry, const std::string& at,
               std::vector<engine::Vec3>& spots) {
  const Json* value = reader.Field(entry, at, "waitingPositions", true);
  if (value == nullptr) return;
  const std::string path = FieldReader::Join(at, "waitingPositions");
  spots = reader.Vectors(*value, path);
  if (reader.Ok() && spots.empty()) reader.Fail(path, "needs at least one spot");
}

// Reads one chef entry, with the parameters ReadList passes to every entry reader. Name and both
// looks are required. The level 2 numbers have defaults of their own and do not follow level 1:
// with only moveSpeed set to 3, moveSpeedLevel2 stays 2.5 and the level 2 chef is the slower one.
void ReadChef(FieldReader& reader, const Json& entry, const std::string& at, ChefDefinition& chef) {
  if (reader.Object(entry, at) == nullptr) return;
  ReadName(reader, entry, at, chef.name);
  OptionalPositive(reader, entry, at, "moveSpeed", chef.moveSpeed);
  OptionalPositive(reader, entry, at, "rotationSpeed", chef.rotationSpeed);
  OptionalPositive(reader, entry, at, "moveSpeedLevel2", chef.moveSpeedLevel2);
  OptionalPositive(reader, entry, at, "takeOrderDuration", chef.takeOrderDuration);
  OptionalPositive(reader, entry, at, "takeOrderDurationLevel2", chef.takeOrderDurationLevel2);
  ReadLook(reader, entry, at, "modelLevel1", chef.modelLevel1);
  ReadLook(reader, entry, at, "modelLevel2", chef.modelLevel2);
  reader.Optional(entry, at, "productHolder", chef.productHolder);
  reader.Optional(entry, at, "progressBarOffset", chef.progressBarOffset);
}

// Reads one machine entry. Name, product, both looks, both smokes and the waiting spots are
// required. The two waiting times are independent: setting waitingTime to 3 alone leaves
// waitingTimeLevel2 at 5.
void ReadMachine(FieldReader& reader, const Json& entry, const std::string& at,
                 MachineDefinition& machine) {
  if (reader.Object(entry, at) == nullptr) return;
  ReadName(reader, entry, at, machine.name);
  if (const Json* product = reader.Field(entry, at, "product", true)) {
    machine.product = reader.String(*product, FieldReader::Join(at, "product"));
    // Only an empty product is refused here, because the product list is not at hand;
    // CheckMachineProducts looks the name up later.
    if (reader.Ok() && machine.product.empty()) {
      reader.Fail(FieldReader::Join(at, "product"), "must name a product");
    }
  }
  OptionalPositive(reader, entry, at, "waitingTime", machine.waitingTime);
  OptionalPositive(reader, entry, at, "waitingTimeLevel2", machine.waitingTimeLevel2);
  ReadLook(reader, entry, at, "modelLevel1", machine.modelLevel1);
  ReadLook(reader, entry, at, "modelLevel2", machine.modelLevel2);
  ReadSmoke(reader, entry, at, "smokeLevel1", machine.smokeLevel1);
  ReadSmoke(reader, entry, at, "smokeLevel2", machine.smokeLevel2);
  reader.Optional(entry, at, "productSpawnPosition", machine.productSpawnPosition);
  ReadSpots(reader, entry, at, machine.waitingPositions);
}

// The customers' colours are picked from the palette; the effect has no colour of its own.
void ReadBurst(FieldReader& reader, const Json& entry, const std::string& at,
               const std::string& key, BurstDefinition& burst) {
  const Json* value = reader.Field(entry, at, key, true);
  if (value == nullptr) return;
  const std::string path = FieldReader::Join(at, key);
  if (reader.Object(*value, path) == nullptr) return;
  if (const Json* color = reader.Field(*value, path, "startColor", true)) {
    ReadPaletteColor(reader, *color, FieldReader::Join(path, "startColor"), burst.startColorName,
                     burst.startColor);
  }
  if (const Json* color = reader.Field(*value, path, "endColor", true)) {
    ReadPaletteColor(reader, *color, FieldReader::Join(path, "endColor"), burst.endColorName,
                     burst.endColor);
  }
  reader.Optional(*value, path, "burstCount", burst.burstCount);
  if (reader.Ok() && (burst.burstCount < 1 || burst.burstCount > 256)) {
    reader.Fail(FieldReader::Join(path, "burstCount"), "must lie in [1, 256]");
  }
  OptionalPositive(reader, *value, path, "lifetime", burst.lifetime);
  OptionalNotNegative(reader, *value, path, "startSpeed", burst.startSpeed);
  OptionalNotNegative(reader, *value, path, "startSize", burst.startSize);
  OptionalNotNegative(reader, *value, path, "endSize", burst.endSize);
  reader.Optional(*value, path, "gravity", burst.gravity);
}

// Reads one customer entry. The order matters in one place: the model has to be read before
// shirtPiece is checked, since the check searches the model's pieces.
void ReadCustomer(FieldReader& reader, const Json& entry, const std::string& at,
                  CustomerDefinition& customer) {
  if (reader.Object(entry, at) == nullptr) return;
  ReadName(reader, entry, at, customer.name);
  OptionalPositive(reader, entry, at, "moveSpeed", customer.moveSpeed);
  OptionalPositive(reader, entry, at, "rotationSpeed", customer.rotationSpeed);
  reader.Optional(entry, at, "speedVariance", customer.speedVariance);
  // The speed factor is drawn from [1, speedVariance], so a value under 1 would turn that range
  // around. With the defaults a customer walks at between 1.4 and 1.4 * 1.5 = 2.1 units per
  // second; exactly 1 gives every customer of the template the same speed.
  if (reader.Ok() && !(customer.speedVariance >= 1.0f)) {
    reader.Fail(FieldReader::Join(at, "speedVariance"), "must be 1 or more");
  }
  ReadLook(reader, entry, at, "model", customer.model);
  reader.Optional(entry, at, "shirtPiece", customer.shirtPiece);
  // The check covers the default too: a model without a piece called Body must name its shirt
  // piece, or the load fails. It is skipped after an earlier error, when the pieces may be
  // incomplete.
  if (reader.Ok()) {
    bool found = false;
    for (const SceneryPiece& piece : customer.model.pieces)
      found = found || piece.name == customer.shirtPiece;
    if (!found) {
      reader.Fail(FieldReader::Join(at, "shirtPiece"),
                  "no piece of the model is called \"" + customer.shirtPiece + "\"");
    }
  }
  if (const Json* list = reader.Field(entry, at, "shirtColors", true)) {
    const std::string path = FieldReader::Join(at, "shirtColors");
    const Json* colors = reader.Array(*list, path);
    if (colors != nullptr && colors->empty()) reader.Fail(path, "needs at least one colour");
    for (size_t i = 0; colors != nullptr && i < colors->size() && reader.Ok(); ++i) {
      std::string name;
      engine::Color color;
      ReadPaletteColor(reader, (*colors)[i], FieldReader::Index(path, i), name, color);
      // The two vectors grow together, so index i is the same colour in both; keep them in step
      // when changing this loop.
      customer.shirtColorNames.push_back(std::move(name));
      customer.shirtColors.push_back(color);
    }
  }
  if (const Json* color = reader.Field(entry, at, "finishedOrderColor", false)) {
    ReadPaletteColor(reader, *color, FieldReader::Join(at, "finishedOrderColor"),
                     customer.finishedOrderColorName, customer.finishedOrderColor);
  }
  reader.Optional(entry, at, "productHolder", customer.productHolder);
  reader.Optional(entry, at, "bubbleOffset", customer.bubbleOffset);
  ReadBurst(reader, entry, at, "payFX", customer.payFX);
}

// Reads one counter entry. A counter has a single look without animation, so its pieces sit
// directly in the entry instead of in a model object.
void ReadCounter(FieldReader& reader, const Json& entry, const std::string& at,
                 CounterDefinition& counter) {
  if (reader.Object(entry, at) == nullptr) return;
  ReadName(reader, entry, at, counter.name);
  ReadPieces(reader, entry, at, counter.pieces);
  reader.Optional(entry, at, "takeOrderPosition", counter.takeOrderPosition);
  ReadSpots(reader, entry, at, counter.waitingPositions);
}

// Reads the list at `key` with `read`, refusing a name used twice in it. An optional list
// that is missing is empty.
template <typename Definition, typename ReadEntry>
std::vector<Definition> ReadList(FieldReader& reader, const Json& root, const std::string& key,
                                 const char* kind, ReadEntry read, bool required = true) {
  // Definition can't be deduced from the arguments, so callers spell it out; it needs a default
  // constructor and a name member. Names are compared within one list only, so a chef and a
  // machine may share one.
  std::vector<Definition> result;
  const Json* list = reader.Field(root, "", key, required);
  const Json* array = list != nullptr ? reader.Array(*list, key) : nullptr;
  std::set<std::string> names;
  for (size_t i = 0; array != nullptr && i < array->size() && reader.Ok(); ++i) {
    const std::string at = FieldReader::Index(key, i);
    // A fresh definition per entry means that a field left out gets the default and not the
    // previous entry's value.
    Definition definition;
    read(reader, (*array)[i], at, definition);
    // insert gives false in second when the name is already in the set. With entries named A, B, A
    // the third one fails, and the error points at index 2.
    if (reader.Ok() && !names.insert(definition.name).second) {
      reader.Fail(FieldReader::Join(at, "name"),
                  "\"" + definition.name + "\" is already the name of another " + kind);
    }
    result.push_back(std::move(definition));
  }
  return result;
}

}  // namespace

// Returns either the full set of templates or an empty set with an error, never a part of one. The
// four lists share one reader, which is looked at once at the end.
TemplatesResult ParseTemplates(const std::string& text, const std::string& label) {
  TemplatesResult result;
  // Our own parser: its depth limit and its line and column in the error.
  const auto parsed = engine::ParseJson(text, label);
  if (!parsed.Ok()) {
    result.error = label + ": is not valid JSON: " + parsed.Message();
    return result;
  }
  const Json& root = parsed.Value();
  FieldReader reader(label);
  if (reader.Object(root, "(file)") == nullptr) {
    result.error = reader.Error();
    return result;
  }
  // No check is needed between the lists: after a failure the entry loops stop at Ok(), so the
  // later calls add nothing.
  result.templates.chefs = ReadList<ChefDefinition>(reader, root, "chefs", "chef", ReadChef);
  result.templates.machines =
      ReadList<MachineDefinition>(reader, root, "machines", "machine", ReadMachine);
  // Files written before customers and counters were templates leave them out; a level that
  // names one still needs it (ContentLoader checks).
  result.templates.customers =
      ReadList<CustomerDefinition>(reader, root, "customers", "customer", ReadCustomer, false);
  result.templates.counters =
      ReadList<CounterDefinition>(reader, root, "counters", "counter", ReadCounter, false);
  if (!reader.Ok()) {
    // Drops the entries read before the failure, so a caller that ignores the error can't pick up
    // half a file.
    result.templates = TemplateDefinitions();
    result.error = reader.Error();
  }
  return result;
}

// Reads the whole file and passes its text on. A failed read comes back like a parse error, led by
// the bare file name without the folder, and with no templates.
TemplatesResult LoadTemplates(const std::filesystem::path& folder) {
  const engine::StorageResult<std::string> file =
      engine::ReadWholeFile(folder / kTemplatesFileName);
  if (!file.Ok()) {
    TemplatesResult result;
    result.error = std::string(kTemplatesFileName) + ": " + file.Message();
    return result;
  }
  return ParseTemplates(file.Value(), kTemplatesFileName);
}

// Stops at the first machine whose product is not found. The reader here serves just to build an
// error line in the loader's form. The index in it is the machine's place in the file, as long as
// templates keeps the order ParseTemplates gave it.
std::string CheckMachineProducts(const TemplateDefinitions& templates,
                                 const std::vector<ProductDefinition>& products,
                                 const std::string& label) {
  FieldReader reader(label);
  for (size_t i = 0; i < templates.machines.size() && reader.Ok(); ++i) {
    const std::string& product = templates.machines[i].product;
    if (FindProduct(products, product) == nullptr) {
      reader.Fail(
          FieldReader::Join(FieldReader::Index("machines", i), "product"),
          std::string("no product in ") + kProductsFileName + " is called \"" + product + "\"");
    }
  }
  return reader.Error();
}

}  // namespace content
