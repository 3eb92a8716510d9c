#pragma once
// The platform services of the running program, made once its backend is
// there: the sound service (one sound at a time, through the backend's mixer)
// and the program launcher. The program and each test make one.
#include <memory>

#include "platform/audio/sound_service.h"
#include "platform/backend.h"

namespace platform {

class System {
public:
    explicit System(Backend& backend);
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    static System& instance();
    static bool exists();

    Backend& backend() { return backend_; }
    audio::SoundService& sound() { return *sound_; }

private:
    static System* instance_;
    Backend& backend_;
    std::unique_ptr<audio::SoundService> sound_;
};

}  // namespace platform
