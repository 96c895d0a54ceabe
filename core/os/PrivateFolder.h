#pragma once
// A folder of this process's own, for files no other user may read or replace (the QR
// encoder's picture). FileSystem::MakePrivateFolder makes it; it is never destroyed, so an
// exit handler or a signal handler can still remove it after static objects are gone.
#include "core/Text.h"

namespace korvel {

class PrivateFolder {
public:
    // The folder's path, GBK, without a trailing separator.
    virtual const Text& Path() const = 0;

    // Removes the folder with every file and subfolder in it, now. Safe in a signal
    // handler on any thread: it allocates nothing and takes no lock. In a process other
    // than the one that made the folder (a forked child) it does nothing. A file that
    // another thread creates meanwhile may stay behind.
    virtual void RemoveNow() const = 0;

protected:
    ~PrivateFolder() = default;
};

}  // namespace korvel
