#include "toolkit/component.h"


namespace toolkit {

Component::~Component() {
    // Destroyed newest first, as they were made.
    while (!owned_.empty()) owned_.pop_back();
}

}  // namespace toolkit
