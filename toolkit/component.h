#pragma once
// The root of everything the toolkit builds: a named component with an owner.
// An owner destroys what it owns. Components that are fields of their owner
// are owned by being fields; components made at run time are handed over with
// adopt() and destroyed with the owner.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class Component {
public:
    explicit Component(std::string name = {}) : name_(std::move(name)) {}
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }

    // Takes ownership of a component made at run time; returns it.
    template <class T>
    T& adopt(std::unique_ptr<T> component) {
        T& ref = *component;
        owned_.push_back(std::move(component));
        return ref;
    }

private:
    std::string name_;
    std::vector<std::unique_ptr<Component>> owned_;
};

}  // namespace toolkit
