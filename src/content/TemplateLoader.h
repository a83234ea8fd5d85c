#pragma once
// Loads content/templates.json: the chef, machine, customer and counter templates, in file order.
// The first problem stops the load and comes back as one line naming the file and the field;
// nothing is logged here.
#include <filesystem>
#include <string>
#include <vector>

#include "content/ProductDefinition.h"
#include "content/TemplateDefinitions.h"

namespace content {

inline constexpr const char* kTemplatesFileName = "templates.json";

struct TemplatesResult {
  TemplateDefinitions templates;
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
};

// Reads `folder`/templates.json.
TemplatesResult LoadTemplates(const std::filesystem::path& folder);
// Reads templates from JSON text; `label` is how an error line names the file.
TemplatesResult ParseTemplates(const std::string& text, const std::string& label);

// The error line for the first machine whose product is not among `products`, or empty.
std::string CheckMachineProducts(const TemplateDefinitions& templates,
                                 const std::vector<ProductDefinition>& products,
                                 const std::string& label);

}  // namespace content
