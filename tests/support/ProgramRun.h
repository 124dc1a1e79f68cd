// Runs the built haulage program with arguments and collects its exit status and everything it
// printed (both streams), for the tests that hold the real program to account.
#pragma once
#include <cstdio>
#include <string>
#include <sys/wait.h>
#include <vector>

struct ProgramRun {
    int status = -1; // exit status; -1 if it did not exit normally
    std::string output;
};

// Each argument is passed as one word, whatever blanks or quotes it holds. environment is put before
// the program as `env` takes it ("-u DISPLAY FOO=1"), written as shell words.
inline ProgramRun runHaulage(const std::vector<std::string>& args, const std::string& environment = {}) {
    auto quote = [](const std::string& s) {
        std::string q = "'";
        for (char c : s)
            q += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return q + "'";
    };
    std::string cmd = (environment.empty() ? std::string() : "env " + environment + " ") + quote(HAULAGE_BINARY);
    for (const auto& a : args)
        cmd += " " + quote(a);
    cmd += " 2>&1";
    ProgramRun run;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return run;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        run.output.append(buf, n);
    int st = pclose(p);
    run.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return run;
}
