#pragma once
// Node templates: XML files parsed once into an immutable description and instantiated many
// times. The format is in docs/engine.md. Anything unknown is an error naming file, line,
// element and attribute.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.hpp"

namespace engine {

class Assets;

struct TemplateError : std::runtime_error {
    TemplateError(std::string file, int line, std::string element, std::string attribute,
                  std::string problem);
    std::string file;
    int line;
    std::string element;
    std::string attribute;
};

// Components the game adds by element: <component type="主页"/> calls the factory registered
// under "主页" on that node (awake runs after the whole copy is built).
using ComponentFactory = std::function<void(Node&)>;
void register_component(std::string type, ComponentFactory factory);
template <class T>
void register_component(std::string type) {
    register_component(std::move(type), [](Node& n) { n.add<T>(); });
}
bool component_registered(std::string_view type);

class Template {
  public:
    struct Attribute {
        std::string name;
        std::string value;
    };
    struct Element {  // a component element
        std::string name;
        int line = 0;
        std::vector<Attribute> attributes;
        std::string body;  // text inside (for <text>)
    };
    struct NodeDesc;
    // The checked form: what instantiation does to the new node, before and after its children.
    using Step = std::function<void(Node&, Assets*)>;
    struct NodeDesc {
        int line = 0;
        std::vector<Attribute> attributes;
        std::vector<Element> components;
        std::vector<NodeDesc> children;
        std::string ref;  // a template this node is a copy of
        std::vector<Step> steps;
        std::vector<Step> after_children;
    };

    // Parses and checks an XML template; throws TemplateError.
    static std::shared_ptr<const Template> parse(std::string_view xml, std::string file);
    const std::string& file() const { return file_; }
    const NodeDesc& root() const { return root_; }
    // A fresh copy. Sprites and nested templates are looked up through assets (may be null when
    // the template refers to neither). Awake steps run after the whole copy is built.
    std::unique_ptr<Node> instantiate(Assets* assets) const;

  private:
    std::unique_ptr<Node> build(const NodeDesc& desc, Assets* assets, int depth) const;
    std::string file_;
    NodeDesc root_;
};

}  // namespace engine
