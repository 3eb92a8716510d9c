#pragma once
// The whole course on the headless backend: the platform services, the media
// folder mounted on a folder of the test's choosing (the demo media by
// default), and the program's own start sequence. Screens are then reached
// through their global references and driven by queued input.
#include <filesystem>

#include "platform/system.h"
#include "tests/support/scenario.h"

namespace testing_support {

class CourseScenario : public Scenario {
public:
    // `mediaDir` is the folder that "C:\Program Files\Wirsk\Excel\" maps to.
    explicit CourseScenario(std::filesystem::path mediaDir = demoMediaDir(), int desktopWidth = 800,
                            int desktopHeight = 600);
    ~CourseScenario();

    // The demo media folder that the build made.
    static std::filesystem::path demoMediaDir();

    platform::System& system() { return system_; }
    // The start sequence, then the loop until the main screen is shown.
    void start();
    // The name of the sound the sound service was last asked for.
    std::string lastSound();
    // The end of the run as the program has it once its loop has ended: the
    // application object goes, and every screen with it, each told of its
    // destruction. The screen references are left as that leaves them.
    void shutDown() { endApplication(); }

private:
    platform::System system_;
};

}  // namespace testing_support
