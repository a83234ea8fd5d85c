#pragma once
// Loads content/products.json: the product kinds, in file order. The first problem stops the
// load and comes back as one line naming the file and the field; nothing is logged here.
#include <filesystem>
#include <string>
#include <vector>

#include "content/ProductDefinition.h"

namespace content {

inline constexpr const char* kProductsFileName = "products.json";

struct ProductsResult {
  std::vector<ProductDefinition> products;
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
};

// Reads `folder`/products.json.
ProductsResult LoadProducts(const std::filesystem::path& folder);
// Reads products from JSON text; `label` is how an error line names the file.
ProductsResult ParseProducts(const std::string& text, const std::string& label);

// The kind called `name`, or nullptr.
const ProductDefinition* FindProduct(const std::vector<ProductDefinition>& products,
                                     const std::string& name);

}  // namespace content
