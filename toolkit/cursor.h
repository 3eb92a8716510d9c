#pragma once
// Mouse cursors. The values are those of the desktop the course was made for:
// the default (0) lets each control's own cursor show; any other global cursor
// overrides every control's.
namespace toolkit {

enum class Cursor : int { defaultCursor = 0, arrow = -2, hourglass = -11, handPoint = -21 };

}  // namespace toolkit
