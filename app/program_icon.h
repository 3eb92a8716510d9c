#pragma once
// The program's icon: the product logo's initial, 32 x 32 in the 16 standard colours.
#include "platform/graphics/image.h"

platform::Image programIcon();
