/*
 * Finds embedded pictures by name and hands out views of their bytes, without copying them.
 */
#include "assets/assets.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "embedded_picture.h"

namespace assets {

std::span<const std::byte> png(std::string_view name) {
    const auto pictures = detail::embeddedPictures();
    // Linear search for an exact, case-sensitive match; the first of equal names wins.
    const auto found = std::find_if(pictures.begin(), pictures.end(),
                                    [name](const detail::EmbeddedPicture& p) { return p.name == name; });
    if (found == pictures.end()) throw std::out_of_range("no embedded picture named \"" + std::string(name) + "\"");
    // The end pointer is exclusive, so the difference is the byte count.
    return {found->begin, static_cast<std::size_t>(found->end - found->begin)};
}

std::span<const std::string_view> names() { return detail::embeddedNames(); }

}  // namespace assets
