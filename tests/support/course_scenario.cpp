#include "tests/support/course_scenario.h"

#include "app/Wirsk_d.h"
#include "media/MediaFolder.h"
#include "platform/files/media_folder.h"

namespace testing_support {

CourseScenario::CourseScenario(std::filesystem::path mediaDir, int desktopWidth, int desktopHeight)
    : Scenario(desktopWidth, desktopHeight), system_(backend()) {
    platform::files::mount(kMediaFolder, mediaDir);
}

CourseScenario::~CourseScenario() = default;

std::filesystem::path CourseScenario::demoMediaDir() { return WIRSK_TEST_MEDIA_DIR; }

void CourseScenario::start() {
    startCourse(app());
    run();
}

std::string CourseScenario::lastSound() { return system_.sound().status().name; }

}  // namespace testing_support
