#pragma once
// What every platform folder provides to start-up: main() calls Install() once, and so
// does every test program before its first test. The build compiles exactly one folder
// under platform/ (linux/ here), which implements these.

namespace korvel::platform {

// Registers the platform with core/: the code page 936 converter, the operating system's
// files and libraries, the system libraries it stands in for under their Windows names,
// and the automation classes.
void Install();

// Registers the system libraries again, for a test that replaced one with a fake.
void RegisterSystemLibraries();

// COM started on the calling thread for as long as the object lives; main() keeps one for
// the window's thread.
class ComOnThisThread {
public:
    ComOnThisThread();
    ~ComOnThisThread();
    ComOnThisThread(const ComOnThisThread&) = delete;
    ComOnThisThread& operator=(const ComOnThisThread&) = delete;

private:
    // Only a start that succeeded is ended again.
    bool started_ = false;
};

}  // namespace korvel::platform
