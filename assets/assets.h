#pragma once
// The screen pictures, embedded into the program as PNG files at build time.
#include <cstddef>
#include <span>
#include <string_view>

namespace assets {

// The PNG bytes of the embedded picture `name`; throws std::out_of_range for an unknown name.
std::span<const std::byte> png(std::string_view name);

// The names of every embedded picture, in the order of the build's list.
std::span<const std::string_view> names();

}  // namespace assets
