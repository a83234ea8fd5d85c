/*
 * Fills a TruckDefinition from a level's "truck" object: first the tuning numbers and their range
 * check, then the piece lists, the buy control and the offers. Errors stay in the caller's
 * FieldReader and nothing is returned, so the caller has to ask it for Ok() before using the
 * truck, which may be half filled after a failure.
 */
#include "content/TruckReader.h"

#include <string>

#include "content/SceneryReader.h"

namespace content {
namespace {

// Appends the pieces listed under key to the target. With required false, a missing or empty list
// is accepted; with true, an empty one fails. The emptiness test looks at the target vector, so it
// has to start out empty.
void ReadPieces(FieldReader& reader, const Json& object, const std::string& prefix,
                const std::string& key, bool required, std::vector<SceneryPiece>& pieces) {
  const std::string path = FieldReader::Join(prefix, key);
  const Json* list = reader.Field(object, prefix, key, required);
  if (list == nullptr) return;
  const Json* array = reader.Array(*list, path);
  if (array == nullptr) return;
  for (size_t i = 0; i < array->size() && reader.Ok(); ++i) {
    SceneryPiece piece;
    ReadSceneryPiece(reader, (*array)[i], FieldReader::Index(path, i), true, piece);
    pieces.push_back(std::move(piece));
  }
  if (reader.Ok() && required && pieces.empty()) reader.Fail(path, "needs at least one piece");
}

// Reads a control for both the buy sign and the offers. Position, look and tapSize are required.
void ReadControl(FieldReader& reader, const Json& object, const std::string& path,
                 TruckControl& control) {
  if (reader.Object(object, path) == nullptr) return;
  if (const Json* position = reader.Field(object, path, "position", true)) {
    control.position =
        reader.Vector(*position, FieldReader::Join(path, "position"), control.position);
  }
  ReadPieces(reader, object, path, "look", true, control.look);
  reader.Optional(object, path, "tapCenter", control.tapCenter);
  // priceAt is set only when the key is there, because an empty optional means that no price is
  // shown; a default of zero would show one at the control's origin.
  if (const Json* price = reader.Field(object, path, "priceAt", false)) {
    control.priceAt = reader.Vector(*price, FieldReader::Join(path, "priceAt"), engine::Vec3(0.0f));
  }
  if (const Json* size = reader.Field(object, path, "tapSize", true)) {
    control.tapSize = reader.Vector(*size, FieldReader::Join(path, "tapSize"), control.tapSize);
  }
  if (reader.Ok() &&
      (control.tapSize.x <= 0.0f || control.tapSize.y <= 0.0f || control.tapSize.z <= 0.0f)) {
    reader.Fail(FieldReader::Join(path, "tapSize"), "every side must be above 0");
  }
}

// Checks ranges after the tuning has been read, defaults included. The chain reports one problem
// at most, in the order of the tests. Range ends are allowed: maxSegments may be 1 or 64, and a
// cost of 0 passes.
void CheckTuning(FieldReader& reader, const TruckDefinition& truck) {
  const auto fail = [&reader](const char* key, const char* what) {
    reader.Fail(FieldReader::Join("truck", key), what);
  };
  if (!reader.Ok()) return;
  if (truck.truckPartWidth <= 0.0f) {
    fail("truckPartWidth", "must be above 0");
  } else if (truck.popUpDuration < 0.0f) {
    fail("popUpDuration", "must be 0 or more");
  } else if (truck.pedestrianCount < 0 || truck.pedestrianCount > 1000) {
    fail("pedestrianCount", "must lie in [0, 1000]");
  } else if (truck.addCustomersCount < 0 || truck.addCustomersCount > 1000) {
    fail("addCustomersCount", "must lie in [0, 1000]");
  } else if (truck.upgradeTruckCost < 0) {
    fail("upgradeTruckCost", "must be 0 or more");
  } else if (truck.maxSegments < 1 || truck.maxSegments > 64) {
    fail("maxSegments", "must lie in [1, 64]");
  }
}

}  // namespace

void ReadTruck(FieldReader& reader, const Json& object, TruckDefinition& truck) {
  const std::string p = "truck";
  if (reader.Object(object, p) == nullptr) return;
  reader.Optional(object, p, "truckPartWidth", truck.truckPartWidth);
  reader.Optional(object, p, "popUpDuration", truck.popUpDuration);
  reader.Optional(object, p, "cameraFollowTargetMoveDelay", truck.cameraFollowTargetMoveDelay);
  reader.Optional(object, p, "pedestrianCount", truck.pedestrianCount);
  reader.Optional(object, p, "startCoinCount", truck.startCoinCount);
  reader.Optional(object, p, "upgradeTruckCost", truck.upgradeTruckCost);
  reader.Optional(object, p, "addCustomersCount", truck.addCustomersCount);
  reader.Optional(object, p, "waitingCustomerStartPosition", truck.waitingCustomerStartPosition);
  reader.Optional(object, p, "counterSlotHeight", truck.counterSlotHeight);
  reader.Optional(object, p, "startSegment", truck.startSegment);
  reader.Optional(object, p, "maxSegments", truck.maxSegments);
  CheckTuning(reader, truck);
  ReadPieces(reader, object, p, "segment", true, truck.segment);
  ReadPieces(reader, object, p, "front", true, truck.front);
  if (const Json* control = reader.Field(object, p, "buyControl", true)) {
    ReadControl(reader, *control, FieldReader::Join(p, "buyControl"), truck.buyControl);
  }
  const Json* offers = reader.Field(object, p, "offers", false);
  // Offers are optional, and a truck without them ends here, so anything read after this point
  // would be skipped for it.
  if (offers == nullptr) return;
  const std::string offersPath = FieldReader::Join(p, "offers");
  const Json* array = reader.Array(*offers, offersPath);
  if (array == nullptr) return;
  for (size_t i = 0; i < array->size() && reader.Ok(); ++i) {
    const std::string at = FieldReader::Index(offersPath, i);
    TruckPartOffer offer;
    ReadControl(reader, (*array)[i], at, offer.control);
    // newPart sits beside position and look in the same entry, not inside a nested control object.
    ReadPieces(reader, (*array)[i], at, "newPart", true, offer.newPart);
    truck.offers.push_back(std::move(offer));
  }
}

}  // namespace content
