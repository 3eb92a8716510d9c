#pragma once
// The standard message box: a modal dialog with a message and an OK button.
#include <string_view>

namespace toolkit {

// Shows `message` in a modal box titled `caption` (both Windows-1250) and
// returns when the user has closed it.
void showMessageBox(std::string_view message, std::string_view caption);

}  // namespace toolkit
