/*
 * Owns the program's single backend in a function-local static: installing another destroys the
 * previous one, and references obtained from backend() die with it.
 */
#include "platform/backend.h"

#include <stdexcept>

namespace platform {

namespace {
std::unique_ptr<Backend>& current() {
    static std::unique_ptr<Backend> instance;
    return instance;
}
}  // namespace

Backend& backend() {
    if (!current()) throw std::logic_error("no backend installed");
    return *current();
}

void installBackend(std::unique_ptr<Backend> backend) { current() = std::move(backend); }
void uninstallBackend() { current().reset(); }
bool hasBackend() { return current() != nullptr; }

}  // namespace platform
