/*
 * Collects the text that decides which glyphs get baked, and converts between UTF-8 and code
 * points. gather reads the JSON files in a fixed order, takes their string values and appends the
 * code's own texts; codePoints then reduces such a text to a sorted set without repeats.
 */
#include "platform/render/ui/UiTexts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Recurses through arrays and objects; iterating an object yields its values, not its keys.
// Numbers, booleans and nulls add nothing. The newline keeps a broken UTF-8 tail from merging with
// the next string.
void collect(const nlohmann::json& j, std::string& out) {
    if (j.is_string()) {
        out += j.get_ref<const std::string&>();
        out += '\n';
    } else if (j.is_array() || j.is_object()) {
        for (const auto& v : j)
            collect(v, out);
    }
}

// A file that cannot be opened gives an empty string.
std::string readFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

std::string UiTexts::stringsOfJson(std::string_view json) {
    std::string out;
    // With exceptions off, a syntax error yields a discarded value and so an empty result.
    auto doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_discarded()) collect(doc, out);
    return out;
}

std::string UiTexts::gather(const fs::path& dataRoot) {
    std::string out;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const char* dir : {"scenes", "prefabs"})
        for (auto it = fs::recursive_directory_iterator(dataRoot / dir, ec); !ec && it != fs::end(it);
             it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the same data give the same text.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files)
        out += stringsOfJson(readFile(f));
    out += readFile(dataRoot / "fonts" / "CodeTexts.txt");
    return out;
}

std::vector<char32_t> UiTexts::codePoints(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length: 0xE4 starts three bytes. A stray continuation
        // byte gives 0.
        int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        // Keeps the lead byte's payload. For E4 B8 AD the mask is 0x0F, leaving 4; the loop then
        // makes 0x138 and 0x4E2D.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // A bad sequence costs one byte, so in E4 41 42 the letters A and B are still found.
        i += ok ? len : 1;
        if (ok) out.push_back(cp);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

// The reverse of the decoding above: 0x4E2D becomes E4 B8 AD.
std::string UiTexts::utf8(char32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}
