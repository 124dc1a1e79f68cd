// How the desktop host stand-in answers the game: run-time configuration from the command line,
// scripts and tests. It is never kept in the settings store, which a save reset wipes.
#pragma once
#include <optional>
#include <string>
#include <string_view>

// What the stand-in reports after a rewarded advert: watched, failed, or nothing at all (as a host
// that never calls back, which leaves the game paused).
enum class HostAnswer { Reward, Fail, None };

// "Reward", "fail" or "none", the words the options and scripts use.
std::optional<HostAnswer> parseHostAnswer(std::string_view text);
std::string_view hostAnswerText(HostAnswer answer);

struct HostConfig {
    HostAnswer answer = HostAnswer::Reward;
    // Unscaled seconds between the advert request and the report, so the answer comes while the
    // game is paused. In a headless run that is frames times the fixed frame time.
    double delaySeconds = 1.0;
    // The object the host's reports are addressed to, as the host app names it.
    std::string gameObject = "AdEmpty";
    // In the window the player plays the advert out: it stays open until they answer it with
    // "watched" (a Reward report) or "closed" (a fail report), and answer and delay are not used.
    bool askPlayer = false;
};
