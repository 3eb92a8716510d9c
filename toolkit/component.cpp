#include "toolkit/component.h"

#include <algorithm>

namespace toolkit {

Component::~Component() {
    // Destroyed newest first, as they were made.
    while (!owned_.empty()) owned_.pop_back();
}

void Component::destroyOwned(const Component& component) {
    auto it = std::find_if(owned_.begin(), owned_.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == owned_.end()) return;
    std::unique_ptr<Component> doomed = std::move(*it);
    owned_.erase(it);
}

}  // namespace toolkit
