#pragma once
// Where the real Windows services under Wine give another result than our Linux stand-ins
// (which follow what Windows documents), a shared test expects Wine's result when it runs
// under Wine, and says so: in the case's trace, in its message, and on the test's output,
// so that none passes unnoticed. A real Windows machine must still confirm those cases.
// One implementation per platform (support/posix/, support/windows/).
namespace korvel::testing {

// Whether this test program runs under Wine.
bool UnderWine();

// True under Wine for a case whose result there differs (why: what Wine does); the case
// then expects Wine's result. Prints "[ wine     ] why" when true. False for a null why.
bool WineDiffers(const char* why);

}  // namespace korvel::testing
