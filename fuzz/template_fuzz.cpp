// The template loader on arbitrary bytes: parsing and instantiating may refuse the input with the
// engine's own errors (which name file, line, element and attribute), and must never crash, leak
// or hang. Any other exception escapes and counts as a finding.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/engine.hpp"
#include "fuzz/scratch.hpp"

namespace {

// An empty assets root: sprite and template references in the input are looked up and refused.
engine::Assets& empty_assets() {
    static const fuzz::Scratch root("assets");
    static const bool made = std::filesystem::create_directories(root.dir() / "UI");
    (void)made;
    static engine::Assets assets(root.dir());
    return assets;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view xml(reinterpret_cast<const char*>(data), size);
    try {
        const auto parsed = engine::Template::parse(xml, "UI/fuzz.xml");
        const auto copy = parsed->instantiate(&empty_assets());
    } catch (const engine::TemplateError&) {
    } catch (const engine::AssetError&) {
    }
    return 0;
}
