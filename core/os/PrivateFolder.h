#pragma once
// A folder of this process's own, for files no other user may read or replace (the QR
// encoder's picture). FileSystem::MakePrivateFolder makes it. Destroying the object leaves
// the folder where it is: a holder that removes it from an exit or signal handler keeps
// the object for the life of the process.
#include "core/Text.h"

namespace korvel {

class PrivateFolder {
public:
    virtual ~PrivateFolder() = default;

    // The folder's path, GBK, without a trailing separator.
    virtual const Text& Path() const = 0;

    // Removes the folder with every file and subfolder in it, now. Safe in a signal
    // handler on any thread: it allocates nothing and takes no lock. In a process other
    // than the one that made the folder (a forked child) it does nothing. A file that
    // another thread creates meanwhile may stay behind.
    virtual void RemoveNow() const = 0;
};

}  // namespace korvel
