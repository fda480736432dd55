#pragma once
// Assets by path under the assets root: "xml/道具" → xml/道具.xml (text asset), "面板/主页" and
// "UI/单位" → templates (.xml), "皮肤/男/头像男1" → sprite (.svg or .png). Paths stay inside the
// root: ".." segments and absolute paths are refused.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/sprite.hpp"
#include "engine/template.hpp"

namespace engine {

struct AssetError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Assets {
  public:
    explicit Assets(std::filesystem::path root);
    ~Assets();
    const std::filesystem::path& root() const { return root_; }
    // The file for an asset path, trying the extensions in order; throws AssetError when the path
    // is unsafe or nothing exists.
    std::filesystem::path resolve(std::string_view path, std::initializer_list<const char*> extensions) const;
    bool exists(std::string_view path) const;

    // Immediate loads.
    std::shared_ptr<const Template> template_at(std::string_view path);  // parsed once, cached
    // A new copy of a template, placed as the last child of the scene's root (as the game expects
    // "the copy is created in the scene"); move it with set_parent.
    Node& instantiate(std::string_view path);
    // A new copy owned by the caller (tests, tools).
    std::unique_ptr<Node> instantiate_detached(std::string_view path);
    std::shared_ptr<const Sprite> sprite(std::string_view path);      // throws AssetError
    std::shared_ptr<const Sprite> try_sprite(std::string_view path);  // nullptr when missing
    std::shared_ptr<const TextAsset> text(std::string_view path);     // throws AssetError

    // Background loads: the callback runs in the arrivals step of a later frame, in request order,
    // with a fresh copy (templates, placed like instantiate) or the asset. A failing load is a
    // contained error at arrival, naming the path.
    void load_async(std::string path, std::function<void(Node&)> on_arrival);
    void load_sprite_async(std::string path, std::function<void(std::shared_ptr<const Sprite>)> on_arrival);
    void load_text_async(std::string path, std::function<void(std::shared_ptr<const TextAsset>)> on_arrival);
    size_t pending() const { return queue_.size(); }

    // The arrivals step of the frame loop: delivers what was requested before this frame.
    void deliver_arrivals(int64_t frame);
    // Where instantiate puts copies (the scene's root).
    void parking(Node* node) { parking_ = node; }

  private:
    struct Request {
        int64_t frame;
        std::string path;
        std::function<void()> deliver;
    };
    void enqueue(std::string path, std::function<void()> deliver);
    std::filesystem::path root_;
    Node* parking_ = nullptr;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> templates_;
    std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> sprites_;
    std::deque<Request> queue_;
};

}  // namespace engine
