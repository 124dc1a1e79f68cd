// Feeds arbitrary bytes to the script parser. Any outcome but a parsed script or a ScriptError (which
// carries every faulty line) is a fault.
#include "app/script/ScriptError.h"
#include "app/script/ScriptParser.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        parseScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.script", nullptr);
    } catch (const ScriptError&) {
    }
    return 0;
}
