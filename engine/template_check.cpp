/*
 * Collects the node names that code declares for each template, and tests the templates against
 * those declarations and against parsing and drawing. Declarations build up in one process-wide
 * list, which a scope object can save and restore. Both checking functions gather paths with the
 * same folder walk and merge them with paths named by the caller or the declarations. They turn
 * exceptions into text lines, so one bad template does not stop the rest. Declarations must be
 * made before the full check starts, because it reads the list once.
 */
#include "engine/template_check.hpp"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <set>

#include <fmt/format.h>

#include "engine/assets.hpp"
#include "engine/render.hpp"
#include "engine/scene.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {
// The static local is built on first call, so a declaration made while another file's globals are
// being initialised still finds a constructed list.
std::vector<TemplateNeeds>& registry() {
    static std::vector<TemplateNeeds> list;
    return list;
}
std::string short_file(const char* file) {
    // The innermost source folder wins, so a checkout path that itself contains one ("/wt/battle/…")
    // does not change the name.
    std::string f = file;
    size_t best = std::string::npos;
    for (const char* top : {"/framework/", "/screens/", "/life/", "/panels/", "/battle/", "/ads/", "/engine/",
                            "/tests/", "/app/"})
        if (auto p = f.rfind(top); p != std::string::npos && (best == std::string::npos || p > best))
            best = p;
    // Adding 1 drops the leading slash: in "/wt/battle/src/screens/a.cpp" the matches are at 3 and
    // 14, so the result is "screens/a.cpp". With no match the whole path is kept.
    return best == std::string::npos ? f : f.substr(best + 1);
}
// A template's own errors already start with its file ("面板/主页.xml:3: …"); others get the path.
std::string problem_of(const std::string& path, const std::exception& e) {
    std::string what = e.what();
    return what.rfind(path, 0) == 0 ? what : fmt::format("{}: {}", path, what);
}
}  // namespace

void declare_template_names(std::string template_path, std::vector<std::string> names,
                            source_location where) {
    registry().push_back({std::move(template_path), std::move(names),
                          fmt::format("{}:{}", short_file(where.file_name()), where.line())});
}

// This is the live list, not a snapshot: a later declaration can reallocate it and invalidate
// pointers or iterators to its elements.
const std::vector<TemplateNeeds>& declared_template_names() {
    return registry();
}

DeclaredNamesScope::DeclaredNamesScope() : saved_(registry()) {}
// Replaces the whole list, dropping whatever was declared since construction. Nested scopes must
// therefore end in reverse order.
DeclaredNamesScope::~DeclaredNamesScope() {
    registry() = std::move(saved_);
}

std::vector<std::string> template_files(const fs::path& assets_root,
                                        const std::vector<std::string>& folders) {
    std::vector<std::string> paths;
    for (const auto& folder : folders) {
        fs::path dir = assets_root / folder;
        std::error_code ec;
        // With the error_code overload a missing folder yields false and is skipped instead of
        // throwing.
        if (!fs::is_directory(dir, ec)) continue;
        for (auto& entry : fs::recursive_directory_iterator(dir)) {
            if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
            // Every entry lies under dir by construction: a lexical path is enough, and it spares
            // the links resolved per file by fs::relative (slow on the browser's file system).
            fs::path rel = fs::path(folder) / entry.path().lexically_relative(dir);
            rel.replace_extension();
            paths.push_back(rel.generic_string());
        }
    }
    // Directory iteration order is unspecified, so sorting makes the result repeatable.
    // Overlapping folders can list a file twice; both callers here merge duplicates through a set
    // or map.
    std::sort(paths.begin(), paths.end());
    return paths;
}

std::vector<std::string> parse_templates(Assets& assets, const std::vector<std::string>& folders,
                                         const std::vector<std::string>& required) {
    // Required paths go in even if the folder walk does not find them, so each one is still
    // attempted below.
    std::set<std::string> paths(required.begin(), required.end());
    for (auto& p : template_files(assets.root(), folders)) paths.insert(p);
    std::vector<std::string> problems;
    for (auto& path : paths) {
        try {
            assets.template_at(path);
        } catch (const std::exception& e) {
            problems.push_back(problem_of(path, e));
        }
    }
    return problems;
}

std::vector<std::string> check_templates(const fs::path& assets_root, const std::vector<std::string>& folders,
                                         std::vector<Vec2> window_sizes) {
    std::vector<std::string> problems;
    // Every template file under the folders, plus whatever was declared.
    std::map<std::string, std::vector<const TemplateNeeds*>> templates;
    // Indexing alone creates an entry with no needs, which is how undeclared templates get checked
    // too. The pointers added next refer into the registry, so it must not change until the loop
    // ends.
    for (auto& path : template_files(assets_root, folders)) templates[path];
    for (auto& needs : registry()) templates[needs.template_path].push_back(&needs);

    for (auto& [path, needs] : templates) {
        for (Vec2 size : window_sizes) {
            // A new scene for each template and size keeps errors from being reported under the
            // wrong one.
            Scene scene(SceneOptions{.assets_root = assets_root, .strict = false, .window_size = size});
            Node* copy = nullptr;
            try {
                copy = &scene.assets().instantiate(path);
            } catch (const std::exception& e) {
                problems.push_back(problem_of(path, e));
                break;  // the same at every size
            }
            for (int i = 0; i < 3; ++i) scene.frame();
            try {
                // Only whether drawing throws matters, so the surface is freed at once. After a
                // failure the scene's errors and the names are still checked.
                SDL_FreeSurface(render_to_surface(scene, static_cast<int>(size.x), static_cast<int>(size.y)));
            } catch (const std::exception& e) {
                problems.push_back(
                    fmt::format("{} at {}x{}: drawing failed: {}", path, size.x, size.y, e.what()));
            }
            for (auto& e : scene.take_errors())
                problems.push_back(fmt::format("{} at {}x{}: {}", path, size.x, size.y, e));
            // Names are looked up at the first size only, so a missing one is not repeated for
            // each window. Two declarations of the same missing name still give two lines, each
            // with its own place. An empty size list never gets here, and nothing is checked.
            if (size == window_sizes.front())
                for (auto* n : needs)
                    for (auto& name : n->names)
                        if (!copy->find(name))
                            problems.push_back(fmt::format("{}: no node \"{}\" (looked up by {})", path, name,
                                                           n->declared_at));
        }
    }
    return problems;
}

}  // namespace engine
