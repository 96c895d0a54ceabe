#pragma once
// Where the QR encoder writes its picture: "二维码图片.bmp" in a folder of the calling
// thread's own, "korvel-qr-<process id>-<random>", made at the thread's first call (readable
// by the user alone) on a memory-backed file system when the machine has a writable one,
// else in the system's temporary folder (the platform's private folder,
// core/os/PrivateFolder.h). A thread's folder goes with the thread's ThreadPictureFolder;
// every folder still there goes when the process exits normally or ends through the fatal
// report.
#include "core/Text.h"

namespace korvel {

// The GBK path of the calling thread's picture file; the same for every call of a thread,
// and never the file of another thread. Empty when no private folder could be made. The
// text lives as long as the process.
const Text& TemporaryImagePath();

// Held on the stack of a thread that makes pictures, for as long as it makes them: the
// thread's folder, if it made one, is removed when the holder goes, and a later picture of
// the thread gets a fresh folder. A thread without one keeps its folder until the process
// ends.
class ThreadPictureFolder {
public:
    ThreadPictureFolder() = default;
    ~ThreadPictureFolder();
    ThreadPictureFolder(const ThreadPictureFolder&) = delete;
    ThreadPictureFolder& operator=(const ThreadPictureFolder&) = delete;
};

// Removes the picture folders that killed programs of this user left behind; main() calls
// it at start, before any folder of its own is made.
void RemovePictureFoldersOfEndedPrograms();

// Removes every thread's folder and the picture file in it now, for a process about to end
// without running its exit handlers (ended by a signal). Safe to call from a signal handler
// on any thread; does nothing before a folder was made or in a forked child. A picture that
// a thread is still writing may stay behind: call it once no thread makes images.
void RemoveTemporaryImageFolder();

}  // namespace korvel
