#include "platform/system.h"

namespace platform {

System* System::instance_ = nullptr;

System::System(Backend& backend) : backend_(backend) {
    // A synchronous sound blocks the caller: the backend lets time pass until
    // the sound has ended (on the headless backend, virtual time), or until
    // the user asks the program to quit.
    auto wait = [this](Duration length, const std::function<bool()>& ended) {
        const Time limit = backend_.now() + length + std::chrono::seconds(1);
        while (!ended() && backend_.now() < limit && !backend_.quitPending())
            backend_.sleepUntil(backend_.now() + std::chrono::milliseconds(10));
    };
    sound_ = std::make_unique<audio::SoundService>(backend.mixer(), wait);
    instance_ = this;
}

System::~System() {
    sound_.reset();
    if (instance_ == this) instance_ = nullptr;
}

System& System::instance() { return *instance_; }
bool System::exists() { return instance_ != nullptr; }

}  // namespace platform
