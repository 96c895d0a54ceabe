/*
 * Starts openssl as child programs with fork and execvp, each with its output sent to a file in a
 * temporary folder of its own. The constructor makes that folder with mkdtemp, runs `openssl req`
 * to the end to make a key and a self-signed certificate, then starts `openssl s_server` and reads
 * its log every 50 ms until the port it listens on shows up. The destructor stops the server and
 * removes the folder. Any failing step ends the constructor early with port_ left at 0, which is
 * how callers tell that it failed.
 */
#include "tests/support/SelfSignedTlsServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>
#include <vector>

namespace korvel::testing {
namespace {

// Runs program with arguments, its output into outputFile; the child's id or -1. Everything
// the child needs is prepared before the fork, as the test process may have threads.
pid_t Spawn(const std::vector<std::string>& arguments, const std::string& outputFile) {
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const char* outputPath = outputFile.c_str();
    pid_t child = fork();
    // fork gives -1 on failure and the child's id in the parent, so both go back to the caller;
    // only the child, which gets 0, goes on.
    if (child != 0) return child;
    int input = open("/dev/null", O_RDONLY);
    int output = open(outputPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 127 stands for a child that could not set up its streams or start the program, so RunToEnd
    // reads it as a failure like any other nonzero status.
    if (input < 0 || output < 0) _exit(127);
    dup2(input, 0);
    dup2(output, 1);
    dup2(output, 2);
    execvp(argv[0], argv.data());
    _exit(127);
}

// True only when the program exits normally with status 0; a signal, a nonzero status or a timeout
// all give false.
bool RunToEnd(const std::vector<std::string>& arguments, const std::string& outputFile) {
    pid_t child = Spawn(arguments, outputFile);
    if (child < 0) return false;
    int status = 0;
    for (int waited = 0; waited < 200; ++waited) {   // at most 10 s
        if (waitpid(child, &status, WNOHANG) == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // A child still running at the limit is killed, then reaped with a blocking wait so that it
    // does not stay behind as a zombie.
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return false;
}

// s_server reports "ACCEPT 127.0.0.1:<port>" once it listens.
uint16_t AcceptedPort(const std::string& outputFile) {
    // The whole log is read again from the start on each call, so the line is found whenever it
    // has appeared.
    std::ifstream file(outputFile);
    std::string word, address;
    while (file >> word) {
        if (word == "ACCEPT" && file >> address) {
            size_t colon = address.rfind(':');
            return colon == std::string::npos ? 0 : static_cast<uint16_t>(std::atoi(address.c_str() + colon + 1));
        }
    }
    return 0;
}

}  // namespace

SelfSignedTlsServer::SelfSignedTlsServer() {
    std::string pattern = (std::filesystem::temp_directory_path() / "korvel-tls-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place; on failure folder_ stays empty, so the destructor
    // removes nothing.
    if (!mkdtemp(pattern.data())) return;
    folder_ = pattern;
    std::string key = folder_ + "/key.pem", certificate = folder_ + "/certificate.pem", log = folder_ + "/server.log";
    if (!RunToEnd({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                   "-keyout", key, "-out", certificate, "-days", "1", "-subj", "/CN=127.0.0.1"},
                  folder_ + "/req.log")) {
        return;
    }
    // Port 0 lets the system pick a free port, which is why it has to be read back from the log;
    // -www makes the server answer each request with a page of its own.
    child_ = Spawn({"openssl", "s_server", "-accept", "127.0.0.1:0", "-cert", certificate, "-key", key, "-www"}, log);
    if (child_ < 0) return;
    for (int waited = 0; waited < 100 && port_ == 0; ++waited) {   // at most 5 s
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        port_ = AcceptedPort(log);
    }
}

SelfSignedTlsServer::~SelfSignedTlsServer() {
    if (child_ > 0) {
        // SIGTERM, then a blocking wait: the child is reaped before its folder is removed.
        kill(child_, SIGTERM);
        int status = 0;
        waitpid(child_, &status, 0);
    }
    if (!folder_.empty()) {
        std::error_code ignored;
        // The error_code form keeps remove_all from throwing inside a destructor.
        std::filesystem::remove_all(folder_, ignored);
    }
}

}  // namespace korvel::testing
