// The game's log: every line goes to an in-memory capture that tests and scripts read, and to the
// console while console output is on (or the log is verbose). Switching output off silences the
// console only.
#pragma once
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

class Log {
public:
    static void write(std::string_view line);
    // Lines captured since the last clear, oldest first.
    static std::vector<std::string> lines();
    static size_t count(std::string_view line);
    static bool contains(std::string_view line) { return count(line) > 0; }
    static void clear();
    static void setConsoleOutput(bool on);
    static bool consoleOutput();
    // Verbose: every line reaches the console whatever the console switch says, for a person who
    // wants the whole log (the program's --verbose).
    static void setVerbose(bool on);
    static bool verbose();
    // Errors a person must see go to stderr whatever the console setting, and to the capture.
    static void error(std::string_view line);

private:
    static std::mutex& mutex();
    static std::vector<std::string>& capture();
};
