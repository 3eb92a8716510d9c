// Entry point: the course takes no command line, reads no settings and
// writes nothing. It ends with status 0 once the user has left it.
#include <cstdio>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/Wirsk_d.h"
#include "app/program_icon.h"
#include "media/FmxUtils.h"
#include "media/MediaFolder.h"
#include "platform/error.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/system.h"
#include "toolkit/application.h"

int main() {
#if defined(__GLIBC__)
    // Pictures (a screen's 1.9 MB, a lesson's 1.2 MB frames) are mapped from
    // the system and given back to it whole when they go, rather than left in
    // the heap after the first one freed: a closed screen's memory is the
    // system's again at once, and the peak is what is alive at a time.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::unique_ptr<platform::Backend> backend;
    try {
        backend = std::make_unique<platform::sdl::SdlBackend>();
    } catch (const platform::Error& error) {
        std::fprintf(stderr, "wirsk: %s\n", error.what());
        return 1;
    }
    platform::System system(*backend);
    mountMediaFolder();
    registerSpreadsheetProgram();
    backend->setIcon(programIcon());
    {
        toolkit::Application application(*backend);
        startCourse(application);
        application.run();
    }
    return 0;
}
