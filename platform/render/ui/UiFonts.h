// The fonts the pages draw with: one face baked at a few pixel sizes into a Dear ImGui atlas, with
// the glyphs of every text the game can show (UiTexts) and Latin-1. Text is drawn at the nearest
// baked size at or above the size asked for, scaled down, so it stays sharp.
//
// Which face and sizes is data (fonts/UiFont.json: file, faceIndex, bakedSizes). A font file that
// is missing or not a font is reported once, naming it, and the pages fall back to Dear ImGui's
// own font, which has no Chinese but keeps every Latin text legible.
//
// A text reaching a label with a character nobody gathered (a name typed by a player, a catalogue
// edited at run time) is noted by require(); the atlas is built again before the next frame.
#pragma once
#include <imgui.h>

#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class UiFonts {
public:
    struct Config {
        std::filesystem::path file;
        int faceIndex = 0;
        std::vector<float> bakedSizes{18.0f, 32.0f, 64.0f};
    };
    // Reads fonts/UiFont.json under the data root; a missing or bad file is reported and the
    // defaults (the Debian WenQuanYi Micro Hei) are used.
    static Config readConfig(const std::filesystem::path& dataRoot);

    // Fills the atlas (cleared first) and builds it; the caller uploads its texture.
    void build(ImFontAtlas& atlas, const Config& config, std::string_view texts);
    // Builds again with the characters require() has noted since.
    void rebuild(ImFontAtlas& atlas);

    // The font for text of this many pixels; scale is what to multiply its baked size by.
    ImFont* pick(float pixels, float& scale) const;
    // Notes characters of text the atlas lacks; true when that calls for a rebuild.
    bool require(std::string_view text);
    bool rebuildWanted() const { return !pending_.empty(); }
    // True when the configured face could not be used.
    bool fellBack() const { return fellBack_; }
    size_t glyphCount() const { return ranges_.empty() ? 0 : covered_.size(); }

private:
    struct Baked {
        float size;
        ImFont* font;
    };
    bool covers(char32_t c) const;

    Config config_;
    std::vector<char> fontData_; // kept for the atlas, which does not own it
    std::string texts_;          // every text gathered so far
    std::set<char32_t> covered_, pending_;
    ImVector<ImWchar> ranges_;
    std::vector<Baked> baked_;
    bool fellBack_ = false;
    bool reportedFallback_ = false;
};
