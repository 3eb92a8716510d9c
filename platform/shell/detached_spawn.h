#pragma once
// Starting a process that is no child of ours: a short-lived intermediate
// process starts it and ends at once, and we collect only the intermediate.
// The program runs in a session of its own with default signal handling, an
// empty signal mask, standard input from /dev/null and none of our other file
// descriptors. SIGCHLD is left alone: we wait for our own intermediate only.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace platform::shell {

struct SpawnOutcome {
    enum class Failure { none, fork, folder, exec };
    Failure failure = Failure::none;
    int error = 0;     // errno of the failed step
    pid_t pid = 0;     // the program's process, when started
};

// Runs `program` with `arguments` (argument 0 included) in `folder` (empty:
// ours). Returns once the program has been executed or has failed to.
SpawnOutcome spawnDetached(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                           const std::filesystem::path& folder);

}  // namespace platform::shell
