#pragma once
// The error that the platform's services raise: a missing, unreadable or
// malformed file, a device or program that cannot be used. The message is a
// complete sentence in Polish (UTF-8), fit to be shown to the user as it stands.
#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace platform
