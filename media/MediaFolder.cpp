/*
 * Binds the course's Windows-style folder path to the directory WIRSK_MEDIA_DIR.
 */
#include "media/MediaFolder.h"

#include "platform/files/media_folder.h"

void mountMediaFolder() { platform::files::mount(kMediaFolder, WIRSK_MEDIA_DIR); }
