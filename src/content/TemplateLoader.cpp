#include "content/TemplateLoader.h"

#include <set>

#include "content/FieldReader.h"
#include "content/ProductLoader.h"
#include "content/SceneryReader.h"
#include "engine/storage/WholeFile.h"

namespace content {

namespace {

// An optional number that, when given, must be above zero: a duration, a speed or a rate.
void OptionalPositive(FieldReader& reader, const Json& object, const std::string& at,
                      const std::string& key, float& target) {
  reader.Optional(object, at, key, target);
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

void ReadLook(FieldReader& reader, const Json& entry, const std::string& at, const std::string& key,
              LookDefinition& look) {
  const Json* value = reader.Field(entry, at, key, true);
  if (value == nullptr) return;
  const std::string path = FieldReader::Join(at, key);
  if (reader.Object(*value, path) == nullptr) return;
  if (const Json* list = reader.Field(*value, path, "pieces", true)) {
    const std::string piecesPath = FieldReader::Join(path, "pieces");
    const Json* pieces = reader.Array(*list, piecesPath);
    if (pieces != nullptr && pieces->empty()) reader.Fail(piecesPath, "needs at least one piece");
    for (size_t i = 0; pieces != nullptr && i < pieces->size() && reader.Ok(); ++i) {
      SceneryPiece piece;
      ReadSceneryPiece(reader, (*pieces)[i], FieldReader::Index(piecesPath, i), false, piece);
      look.pieces.push_back(std::move(piece));
    }
  }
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

void ReadMachine(FieldReader& reader, const Json& entry, const std::string& at,
                 MachineDefinition& machine) {
  if (reader.Object(entry, at) == nullptr) return;
  ReadName(reader, entry, at, machine.name);
  if (const Json* product = reader.Field(entry, at, "product", true)) {
    machine.product = reader.String(*product, FieldReader::Join(at, "product"));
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
  if (const Json* spots = reader.Field(entry, at, "waitingPositions", true)) {
    const std::string path = FieldReader::Join(at, "waitingPositions");
    machine.waitingPositions = reader.Vectors(*spots, path);
    if (reader.Ok() && machine.waitingPositions.empty()) {
      reader.Fail(path, "needs at least one spot");
    }
  }
}

// Reads the list at `key` with `read`, refusing a name used twice in it.
template <typename Definition, typename ReadEntry>
std::vector<Definition> ReadList(FieldReader& reader, const Json& root, const std::string& key,
                                 const char* kind, ReadEntry read) {
  std::vector<Definition> result;
  const Json* list = reader.Field(root, "", key, true);
  const Json* array = list != nullptr ? reader.Array(*list, key) : nullptr;
  std::set<std::string> names;
  for (size_t i = 0; array != nullptr && i < array->size() && reader.Ok(); ++i) {
    const std::string at = FieldReader::Index(key, i);
    Definition definition;
    read(reader, (*array)[i], at, definition);
    if (reader.Ok() && !names.insert(definition.name).second) {
      reader.Fail(FieldReader::Join(at, "name"),
                  "\"" + definition.name + "\" is already the name of another " + kind);
    }
    result.push_back(std::move(definition));
  }
  return result;
}

}  // namespace

TemplatesResult ParseTemplates(const std::string& text, const std::string& label) {
  TemplatesResult result;
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded()) {
    result.error = label + ": is not valid JSON";
    return result;
  }
  FieldReader reader(label);
  if (reader.Object(root, "(file)") == nullptr) {
    result.error = reader.Error();
    return result;
  }
  result.templates.chefs = ReadList<ChefDefinition>(reader, root, "chefs", "chef", ReadChef);
  result.templates.machines =
      ReadList<MachineDefinition>(reader, root, "machines", "machine", ReadMachine);
  if (!reader.Ok()) {
    result.templates = TemplateDefinitions();
    result.error = reader.Error();
  }
  return result;
}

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
