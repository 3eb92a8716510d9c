// The sound cues with which the screens answer the user, and the farewell
// sound that ends the program.
#include "media/MediaFolder.h"
#include "platform/audio/sound_service.h"
#include "platform/system.h"
#include "shell/Unit1.h"
#include "toolkit/application.h"

namespace {

// Asynchronous, and nothing else: a missing file plays the default alert, and
// the request ends whatever the service is still playing.
void playCue(const char* path) {
    platform::System::instance().sound().playSound(path, platform::audio::sound_flags::kAsync);
}

}  // namespace

void TForm1::PlayClick() {
    Interacted = true;
    playCue(kClickSound);
}

void TForm1::PlayGong() {
    Interacted = true;
    playCue(kGongSound);
}

void TForm1::FarewellAndQuit() {
    auto& application = toolkit::Application::instance();
    try {
        MP2.setFileName(kFarewellSound);
        MP2.open();
        MP2.setWait(true);
        // Returns once the sound has played to its end; nothing else runs meanwhile.
        MP2.play();
    } catch (...) {
        // The program ends all the same; the error goes on to the standard report.
        application.terminate();
        throw;
    }
    application.terminate();
}
