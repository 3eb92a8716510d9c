#include "tests/support/course_scenario.h"

#include "app/Splash.h"
#include "app/Wirsk_d.h"
#include "lessons/UTrzecia.h"
#include "lessons/uVideo.h"
#include "media/MediaFolder.h"
#include "platform/files/media_folder.h"
#include "screens/uIndeks.h"
#include "screens/uS1.h"
#include "screens/uS1L1.h"
#include "shell/Unit1.h"
#include "shell/uDemo.h"

namespace testing_support {

namespace {
// Each scenario is a run of the program of its own: every screen reference
// starts empty, and none is left naming a screen that went with the
// application (the lesson screens have no destroy handler that would empty theirs).
void forgetScreens() {
    Form1 = nullptr;
    fDemo = nullptr;
    SplashScreen = nullptr;
    fIndeks = nullptr;
    fS1 = nullptr;
    fS1L1 = nullptr;
    fVideo = nullptr;
    fTrzecia = nullptr;
}
}  // namespace

CourseScenario::CourseScenario(std::filesystem::path mediaDir, int desktopWidth, int desktopHeight)
    : Scenario(desktopWidth, desktopHeight), system_(backend()) {
    forgetScreens();
    platform::files::mount(kMediaFolder, mediaDir);
}

CourseScenario::~CourseScenario() {
    endApplication();
    forgetScreens();
}

std::filesystem::path CourseScenario::demoMediaDir() { return WIRSK_TEST_MEDIA_DIR; }

void CourseScenario::start() {
    startCourse(app());
    run();
}

std::string CourseScenario::lastSound() { return system_.sound().status().name; }

}  // namespace testing_support
