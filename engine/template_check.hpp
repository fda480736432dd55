#pragma once
// "Every node name the code looks up exists": code declares, per template, the node names or
// paths it looks up; check_templates instantiates every template under 面板/ and UI/ (declared or
// not) at two window sizes, draws it, and reports every parse error, draw error and missing name.
// parse_templates only parses them, for start-up.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/compat.hpp"  // source_location
#include "engine/geometry.hpp"

namespace engine {

class Assets;

struct TemplateNeeds {
    std::string template_path;       // "面板/主页"
    std::vector<std::string> names;  // "日志列表", "血/境界" (paths are relative to the root)
    std::string declared_at;         // file:line of the declaration
};

// Declares names code looks up in a template (several declarations for one path add up).
void declare_template_names(std::string template_path, std::vector<std::string> names,
                            source_location where = source_location::current());
const std::vector<TemplateNeeds>& declared_template_names();

// The templates (.xml) under the given folders of the assets, as asset paths ("面板/主页"), in path order.
std::vector<std::string> template_files(const std::filesystem::path& assets_root,
                                        const std::vector<std::string>& folders);

// Parses every template under `folders` and each path of `required` (which must exist), caching
// them in `assets`; one line per template that does not parse. Cheap enough for start-up, unlike
// check_templates, which also instantiates and draws.
std::vector<std::string> parse_templates(Assets& assets, const std::vector<std::string>& folders,
                                         const std::vector<std::string>& required = {});

// The declarations are process-wide; a scope puts back the ones that stood when it was made, so a
// test's own declarations do not reach the next test run in the same process.
class DeclaredNamesScope {
  public:
    DeclaredNamesScope();
    ~DeclaredNamesScope();
    DeclaredNamesScope(const DeclaredNamesScope&) = delete;
    DeclaredNamesScope& operator=(const DeclaredNamesScope&) = delete;

  private:
    std::vector<TemplateNeeds> saved_;
};

// Returns one line per problem; empty when all is well.
std::vector<std::string> check_templates(const std::filesystem::path& assets_root,
                                         const std::vector<std::string>& folders,
                                         std::vector<Vec2> window_sizes = {{540, 1080}, {900, 1200}});

}  // namespace engine
