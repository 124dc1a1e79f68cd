// Every text the game can show, gathered for the font atlas: the strings of the scenes, prefabs
// and catalogues under the data root, and the texts the code itself puts on screen, which live in
// fonts/CodeTexts.txt. Baking only these glyphs keeps the Chinese font to a few hundred glyphs.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace UiTexts {
// All string values of one JSON document, concatenated (keys are names, never shown).
std::string stringsOfJson(std::string_view json);
// The scenes', prefabs' and code's texts under the data root. Files that cannot be read are
// skipped here: the scene loader reports them when they are used.
std::string gather(const std::filesystem::path& dataRoot);
// The distinct code points of UTF-8 text, ascending; invalid bytes are skipped.
std::vector<char32_t> codePoints(std::string_view utf8);
// One code point as UTF-8.
std::string utf8(char32_t c);
} // namespace UiTexts
