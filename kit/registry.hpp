#pragma once
// A named registry of a scene's children: an ordered list of references that the scene fills
// itself. It holds its children (shared pointers), so a lookup never hands out a dangling one;
// a child that has been disposed since it was registered is passed over as if absent.
#include "platform/display_object.hpp"

#include <memory>
#include <string_view>
#include <vector>

namespace kit {

template <class Base>
class Registry {
public:
    using value_type = std::shared_ptr<Base>;

    // Registering does not put the child on the display list; a null child is not kept.
    void push_back(value_type child) {
        if (child) items_.push_back(std::move(child));
    }
    void clear() { items_.clear(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    const value_type& operator[](std::size_t i) const { return items_[i]; }

    // The first live child registered under `name` that is a T (children of other kinds under
    // the same name are passed over, so a scene can keep its own kinds in a shared registry).
    template <class T = Base>
    std::shared_ptr<T> find(std::string_view name) const {
        for (const auto& item : items_) {
            if (item->disposed() || item->name() != name) continue;
            if (auto t = std::dynamic_pointer_cast<T>(item)) return t;
        }
        return nullptr;
    }

private:
    std::vector<value_type> items_;
};

}  // namespace kit
