/*
 * Decodes the embedded PNG anew on each call, keeping no copy here.
 */
#include "app/program_icon.h"

#include "assets/assets.h"
#include "platform/graphics/picture_decoder.h"

platform::Image programIcon() { return platform::decodePng(assets::png("icon32"), "icon32"); }
