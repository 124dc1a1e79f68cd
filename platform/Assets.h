// Field types that name assets rather than live objects: pictures and prefab templates.
#pragma once
#include <memory>
#include <string>

struct ObjectDesc;

// A picture by asset name; the front end turns the name into a texture.
struct Picture {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const Picture&) const = default;
};

// A template: an object tree read from data/prefabs, never alive itself, so it fires no triggers and
// runs no callbacks. instantiate() turns it into live objects.
class Prefab {
public:
    Prefab() = default;
    Prefab(std::string name, std::shared_ptr<const ObjectDesc> root)
        : name_(std::move(name)), root_(std::move(root)) {}
    const std::string& name() const { return name_; }
    const ObjectDesc* root() const { return root_.get(); }
    explicit operator bool() const { return root_ != nullptr; }
    bool operator==(const Prefab& o) const { return root_ == o.root_; }

private:
    std::string name_;
    std::shared_ptr<const ObjectDesc> root_;
};
