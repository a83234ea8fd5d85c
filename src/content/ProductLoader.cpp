/*
 * Turns product JSON into a list that is either complete or empty with an error. LoadProducts
 * reads the file and passes its text to ParseProducts, which runs ReadProduct on each array entry.
 * One FieldReader is shared by the whole parse, so its first failure ends the loops and becomes
 * the result's error.
 */
#include "content/ProductLoader.h"

#include <set>

#include "content/FieldReader.h"
#include "content/SceneryReader.h"
#include "engine/storage/Json.h"
#include "engine/storage/WholeFile.h"

namespace content {

namespace {

// May leave `product` half filled after a problem; the caller must check the reader before relying
// on it.
void ReadProduct(FieldReader& reader, const Json& entry, const std::string& at,
                 ProductDefinition& product) {
  if (const Json* name = reader.Field(entry, at, "name", true)) {
    product.name = reader.String(*name, FieldReader::Join(at, "name"));
    if (reader.Ok() && product.name.empty()) {
      reader.Fail(FieldReader::Join(at, "name"), "must not be empty");
    }
  }
  if (const Json* price = reader.Field(entry, at, "price", true)) {
    product.price = reader.Int(*price, FieldReader::Join(at, "price"), 0);
    // A price of 0 passes and -1 fails, reported at a path such as "products[2].price".
    if (reader.Ok() && product.price < 0) {
      reader.Fail(FieldReader::Join(at, "price"), "must be 0 or more");
    }
  }
  reader.Optional(entry, at, "image", product.image);
  if (const Json* color = reader.Field(entry, at, "imageColor", true)) {
    ReadPaletteColor(reader, *color, FieldReader::Join(at, "imageColor"), product.imageColorName,
                     product.imageColor);
  }
  const Json* model = reader.Field(entry, at, "model", true);
  if (model == nullptr) return;
  const std::string modelPath = FieldReader::Join(at, "model");
  const Json* pieces = reader.Array(*model, modelPath);
  if (pieces == nullptr) return;
  if (pieces->empty() && reader.Ok()) reader.Fail(modelPath, "needs at least one piece");
  // Stops at the first bad piece. The `false` makes position optional, so a piece without one
  // stays at the product's origin.
  for (size_t i = 0; i < pieces->size() && reader.Ok(); ++i) {
    SceneryPiece piece;
    ReadSceneryPiece(reader, (*pieces)[i], FieldReader::Index(modelPath, i), false, piece);
    product.model.push_back(std::move(piece));
  }
}

}  // namespace

ProductsResult ParseProducts(const std::string& text, const std::string& label) {
  ProductsResult result;
  FieldReader reader(label);
  // Our own parser: its depth limit and its line and column in the error.
  const auto parsed = engine::ParseJson(text, label);
  if (!parsed.Ok()) {
    result.error = label + ": is not valid JSON: " + parsed.Message();
    return result;
  }
  const Json& root = parsed.Value();
  const Json* list = reader.Field(root, "", "products", true);
  // A missing or mistyped list leaves this null and the loop below is skipped. An empty array is
  // accepted and gives no products.
  const Json* array = list != nullptr ? reader.Array(*list, "products") : nullptr;
  std::set<std::string> names;
  for (size_t i = 0; array != nullptr && i < array->size() && reader.Ok(); ++i) {
    const std::string at = FieldReader::Index("products", i);
    ProductDefinition product;
    ReadProduct(reader, (*array)[i], at, product);
    // insert reports false for a name already in the set. Unique names matter because FindProduct
    // returns the first match, which would hide a later product of the same name.
    if (reader.Ok() && !names.insert(product.name).second) {
      reader.Fail(FieldReader::Join(at, "name"),
                  "\"" + product.name + "\" is already the name of another product");
    }
    result.products.push_back(std::move(product));
  }
  // The product that failed was still added above, so the list is cleared to keep partial data
  // from callers.
  if (!reader.Ok()) {
    result.products.clear();
    result.error = reader.Error();
  }
  return result;
}

ProductsResult LoadProducts(const std::filesystem::path& folder) {
  const engine::StorageResult<std::string> file = engine::ReadWholeFile(folder / kProductsFileName);
  if (!file.Ok()) {
    ProductsResult result;
    result.error = std::string(kProductsFileName) + ": " + file.Message();
    return result;
  }
  return ParseProducts(file.Value(), kProductsFileName);
}

// The pointer leads into the caller's vector and is good only until that vector is changed or
// destroyed.
const ProductDefinition* FindProduct(const std::vector<ProductDefinition>& products,
                                     const std::string& name) {
  for (const ProductDefinition& product : products) {
    if (product.name == name) return &product;
  }
  return nullptr;
}

}  // namespace content
