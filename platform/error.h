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
    // For a file: the whole message, and the reason alone ("plik jest
    // uszkodzony."), for a caller that names the file in its own words.
    Error(const std::string& message, std::string reason) : std::runtime_error(message), reason_(std::move(reason)) {}

    // The reason alone; empty when the message is all there is.
    const std::string& reason() const { return reason_; }

private:
    std::string reason_;
};

}  // namespace platform
