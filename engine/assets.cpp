/*
 * Turns asset paths into files under one root and hands out templates, sprites and text read from
 * them. A request that no cache answers goes through resolve, which vets the path and picks the
 * first extension that exists. Templates and sprites then stay in maps keyed by the requested
 * path, so later changes on disk go unseen, while text is read anew on each call. Background loads
 * only queue a closure; deliver_arrivals later runs the matching immediate load. Template copies
 * need parking to have been set first.
 */
#include "engine/assets.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cmath>
#include <optional>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "engine/compat.hpp"
#include "engine/file_read.hpp"
#include "engine/scene.hpp"

namespace engine {

namespace fs = std::filesystem;

// Takes over the surface: the destructor frees it, so the caller must not.
Sprite::Sprite(std::string path, SDL_Surface* surface) : path_(std::move(path)), surface_(surface) {
    if (surface_) width_ = surface_->w, height_ = surface_->h;
}
// Keeps the SVG source instead of pixels; width and height are its nominal size, and rasterise can
// draw it at another.
Sprite::Sprite(std::string path, std::string svg, int width, int height)
    : path_(std::move(path)), svg_(std::move(svg)), width_(width), height_(height) {}
Sprite::~Sprite() {
    if (surface_) SDL_FreeSurface(surface_);
}

// The caller owns the returned surface. Null means a sprite without SVG source, a size that is not
// positive, or a failed rasterisation.
SDL_Surface* Sprite::rasterise(int w, int h) const {
    if (svg_.empty() || w <= 0 || h <= 0) return nullptr;
    SDL_RWops* in = SDL_RWFromConstMem(svg_.data(), static_cast<int>(svg_.size()));
    if (!in) return nullptr;
    SDL_Surface* out = IMG_LoadSizedSVG_RW(in, w, h);
    // The SVG loader leaves the stream open, so it is closed here whether or not loading worked.
    SDL_RWclose(in);
    return out;
}

Assets::Assets(fs::path root) : root_(std::move(root)) {}
Assets::~Assets() = default;

namespace {
// Refuses what could leave the assets root: absolute paths, "..", empty segments, NUL, '\'.
void check_safe(std::string_view path) {
    if (path.empty()) throw AssetError("empty asset path");
    if (path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        throw AssetError(
            fmt::format("asset path \"{}\" is not a relative path inside the assets folder", path));
    size_t i = 0;
    // The bound is <= so that a trailing slash is caught: for "a/" the second pass starts at 2,
    // the length, and finds an empty segment.
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        std::string_view part =
            path.substr(i, slash == std::string_view::npos ? std::string_view::npos : slash - i);
        if (part.empty() || part == "." || part == "..")
            throw AssetError(
                fmt::format("asset path \"{}\" is not a relative path inside the assets folder", path));
        if (slash == std::string_view::npos) break;
        i = slash + 1;
    }
}

// An SVG's own size as the rasteriser reads it (width and height in pixels, else the viewBox),
// rounded up; nullopt when it says otherwise (units, percentages) or does not parse.
std::optional<std::pair<int, int>> svg_size(const std::string& text) {
    pugi::xml_document doc;
    if (!doc.load_buffer(text.data(), text.size())) return std::nullopt;
    pugi::xml_node svg = doc.child("svg");
    if (!svg) return std::nullopt;
    auto number = [](std::string_view v) -> std::optional<float> {
        if (v.ends_with("px")) v.remove_suffix(2);
        float f = 0;
        auto [end, ec] = engine::from_chars(v.data(), v.data() + v.size(), f);
        // The number must use up the whole text, so "10em" fails; !(f > 0) also turns away NaN.
        if (ec != std::errc() || end != v.data() + v.size() || !(f > 0) || f > 16384) return std::nullopt;
        return f;
    };
    std::optional<float> w, h;
    // One of the two attributes is enough to rule out the viewBox; the absent one reads as empty
    // text, fails in number and makes the result nullopt.
    if (svg.attribute("width") || svg.attribute("height")) {
        w = number(svg.attribute("width").value());
        h = number(svg.attribute("height").value());
    } else {
        float box[4];
        std::string_view v = svg.attribute("viewBox").value();
        // The last two of the four numbers are the size: "0 0 24.5 32" gives 24.5 and 32, returned
        // as 25 by 32.
        for (float& b : box) {
            while (!v.empty() && (v.front() == ' ' || v.front() == ',')) v.remove_prefix(1);
            auto [end, ec] = engine::from_chars(v.data(), v.data() + v.size(), b);
            if (ec != std::errc()) return std::nullopt;
            v.remove_prefix(static_cast<size_t>(end - v.data()));
        }
        // Goes back through text so that the viewBox size meets the same limits as the attributes.
        w = number(fmt::format("{}", box[2]));
        h = number(fmt::format("{}", box[3]));
    }
    if (!w || !h) return std::nullopt;
    return std::pair{static_cast<int>(std::ceil(*w)), static_cast<int>(std::ceil(*h))};
}

// Turns a missing file and any standard exception from the read into AssetError, the one type the
// loaders here report.
std::string read_file(const fs::path& file) {
    std::optional<std::string> content;
    try {
        content = read_file_limited(file);
    } catch (const std::exception& e) {
        throw AssetError(fmt::format("cannot read {}: {}", file.string(), e.what()));
    }
    if (!content) throw AssetError(fmt::format("cannot read {}", file.string()));
    return std::move(*content);
}
}  // namespace

fs::path Assets::resolve(std::string_view path, std::initializer_list<const char*> extensions) const {
    check_safe(path);
    for (const char* ext : extensions) {
        // The extension is appended, not substituted, so a dot within the asset name survives.
        fs::path file = root_ / fs::path(std::string(path) + ext);
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file;
    }
    throw AssetError(fmt::format("no asset \"{}\" under {}", path, root_.string()));
}

// An unsafe path also answers false here instead of throwing.
bool Assets::exists(std::string_view path) const {
    try {
        resolve(path, {".xml", ".svg", ".png", ".txt", ".json", ""});
        return true;
    } catch (const AssetError&) {
        return false;
    }
}

std::shared_ptr<const Template> Assets::template_at(std::string_view path) {
    if (auto it = templates_.find(path); it != templates_.end()) return it->second;
    fs::path file = resolve(path, {".xml"});
    auto t = Template::parse(read_file(file), std::string(path) + ".xml");
    // Stored only after a successful parse, so a template that failed is read again on the next
    // request.
    templates_.emplace(std::string(path), t);
    return t;
}

std::unique_ptr<Node> Assets::instantiate_detached(std::string_view path) {
    return template_at(path)->instantiate(this);
}

Node& Assets::instantiate(std::string_view path) {
    if (!parking_) throw AssetError("no scene to put a template copy in");
    return parking_->add_child(instantiate_detached(path));
}

// Only found sprites are cached; a missing one is looked up on disk again each time.
std::shared_ptr<const Sprite> Assets::try_sprite(std::string_view path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    fs::path file;
    try {
        file = resolve(path, {".svg", ".png"});
    } catch (const AssetError&) {
        // resolve throws the same type for both cases, so the check is repeated: it throws for an
        // unsafe path and falls through to nullptr for a missing file.
        check_safe(path);  // an unsafe path is an error, not a missing sprite
        return nullptr;
    }
    // An SVG is rasterised when drawn, at the size it is drawn.
    if (file.extension() == ".svg") {
        std::string svg = read_file(file);
        if (auto size = svg_size(svg)) {
            auto sprite =
                std::make_shared<const Sprite>(std::string(path), std::move(svg), size->first, size->second);
            sprites_.emplace(std::string(path), sprite);
            return sprite;
        }
    }
    // Reached by PNG files and by SVGs without a usable size, such as width="100%"; the latter
    // become fixed pixels too.
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) throw AssetError(fmt::format("cannot load sprite {}: {}", file.string(), IMG_GetError()));
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the result is tested, so a failed conversion does not leak the loaded surface.
    SDL_FreeSurface(loaded);
    if (!rgba) throw AssetError(fmt::format("cannot convert sprite {}: {}", file.string(), SDL_GetError()));
    auto sprite = std::make_shared<const Sprite>(std::string(path), rgba);
    sprites_.emplace(std::string(path), sprite);
    return sprite;
}

std::shared_ptr<const Sprite> Assets::sprite(std::string_view path) {
    auto s = try_sprite(path);
    if (!s) throw AssetError(fmt::format("no sprite \"{}\" under {}", path, root_.string()));
    return s;
}

std::shared_ptr<const TextAsset> Assets::text(std::string_view path) {
    // The empty extension comes last, for paths that already carry their own.
    fs::path file = resolve(path, {".xml", ".txt", ".json", ""});
    return std::make_shared<const TextAsset>(TextAsset{std::string(path), read_file(file)});
}

void Assets::enqueue(std::string path, std::function<void()> deliver) {
    Scene* s = Scene::current_or_null();
    // Without a current scene the stamp is 0, so the request is due from frame 1 on.
    queue_.push_back({s ? s->frame_count() : 0, std::move(path), std::move(deliver)});
}

void Assets::load_async(std::string path, std::function<void(Node&)> on_arrival) {
    enqueue(path, [this, path, on_arrival = std::move(on_arrival)] {
        Node& copy = instantiate(path);
        if (on_arrival) on_arrival(copy);
    });
}

void Assets::load_sprite_async(std::string path,
                               std::function<void(std::shared_ptr<const Sprite>)> on_arrival) {
    enqueue(path, [this, path, on_arrival = std::move(on_arrival)] {
        // Uses sprite, not try_sprite, so a missing file is an error at arrival and the callback
        // never sees null.
        auto s = sprite(path);
        if (on_arrival) on_arrival(s);
    });
}

void Assets::load_text_async(std::string path,
                             std::function<void(std::shared_ptr<const TextAsset>)> on_arrival) {
    enqueue(path, [this, path, on_arrival = std::move(on_arrival)] {
        auto t = text(path);
        if (on_arrival) on_arrival(t);
    });
}

void Assets::deliver_arrivals(int64_t frame) {
    // The comparison is strict: a request stamped 5 stays queued during frame 5 and runs in frame
    // 6.
    while (!queue_.empty() && queue_.front().frame < frame) {
        // Taken off the queue before it runs, because the callback may queue more loads, and a
        // load that throws is not tried again.
        Request r = std::move(queue_.front());
        queue_.pop_front();
        std::string where = fmt::format("arrival of background load \"{}\"", r.path);
        // With no scene to contain it, an exception reaches the caller and the remaining requests
        // wait for the next call.
        if (Scene* s = Scene::current_or_null())
            s->guarded(where, r.deliver);
        else
            r.deliver();
    }
}

}  // namespace engine
