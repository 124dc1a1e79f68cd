// The host application's side of the bridge: the activity whose methods the game calls by name
// and whose static strings it reads. On a phone this is the host app; on desktop the stand-in; in
// tests whatever the test puts there.
#pragma once
#include <optional>
#include <string>
#include <string_view>

class HostActivity {
public:
    virtual ~HostActivity() = default;
    // Calls a host method by name, with or without a string argument; the host returns nothing.
    // Throws HostError when the call cannot be made.
    virtual void call(std::string_view method, const std::optional<std::string>& argument) = 0;
    // Reads one of the activity's static string fields; throws HostError if it has no such field.
    virtual std::string getStaticString(std::string_view field) = 0;
};
