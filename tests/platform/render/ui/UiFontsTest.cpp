// The pages' font: every text the game can show is gathered and baked, Chinese included; a font
// that cannot be used is named and the pages fall back to the built-in font; a character nobody
// gathered is baked before the next frame.
#include "platform/Log.h"
#include "platform/render/ui/UiFonts.h"
#include "platform/render/ui/UiTexts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// Checks the path from text to glyph on the game's real data directory. UiTexts::gather returns
// the texts as one UTF-8 string, UiTexts::codePoints turns a string into code points,
// UiFonts::build bakes them into the ImGui atlas, and pick returns a font for a pixel size
// together with a scale. Characters met later go through require, which notes them, and rebuild,
// which bakes them. The fixture makes a new ImGui context for each test, and the atlas belongs to
// that context, so nothing here may touch the atlas outside SetUp and TearDown.
fs::path dataRoot() {
    return fs::path(HAULAGE_SOURCE_DIR) / "data";
}

class UiFontsTest : public ::testing::Test {
protected:
    // The console setting is saved before it is switched off, so TearDown can put it back. The log
    // is cleared because several tests count its lines.
    void SetUp() override {
        console_ = Log::consoleOutput();
        Log::setConsoleOutput(false);
        Log::clear();
        ImGui::CreateContext();
    }
    void TearDown() override {
        ImGui::DestroyContext();
        Log::setConsoleOutput(console_);
    }
    ImFontAtlas& atlas() { return *ImGui::GetIO().Fonts; }
    // The lookup without fallback returns null for a missing glyph. FindGlyph would return the
    // fallback glyph instead, and every character would seem to be baked.
    static bool has(const ImFont* f, char32_t c) { return f->FindGlyphNoFallback(static_cast<ImWchar>(c)) != nullptr; }
    bool console_ = true;
};

// The non-ASCII string literals of the game's code, where texts shown to the player come from.
std::string codeLiterals() {
    std::string out;
    // Takes a backslash together with the character after it, so an escaped quote does not end the
    // literal: "a\"b" is one match. Matching goes line by line.
    static const std::regex literal(R"("(?:[^"\\]|\\.)*")");
    for (const char* dir : {"platform", "core", "garage", "jobs", "driving", "passengers", "cameras", "menus",
                            "services", "app"})
        for (auto& e : fs::recursive_directory_iterator(fs::path(HAULAGE_SOURCE_DIR) / dir)) {
            auto ext = e.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            std::ifstream in(e.path());
            std::string line;
            while (std::getline(in, line)) {
                auto trimmed = line.find_first_not_of(" \t");
                // Characters that appear only in whole-line comments are never drawn, so the font
                // need not have them.
                if (trimmed != std::string::npos && line.compare(trimmed, 2, "//") == 0) continue;
                for (std::sregex_iterator it(line.begin(), line.end(), literal), end; it != end; ++it)
                    for (char c : it->str())
                        if (static_cast<unsigned char>(c) >= 0x80) {
                            // In UTF-8 each byte of a non-ASCII character is 0x80 or above, so the
                            // first such byte decides. The break keeps the literal from being
                            // added once per byte.
                            out += it->str() + "\n";
                            break;
                        }
            }
        }
    return out;
}

// The binary search relies on codePoints returning its result sorted. Missing characters are
// collected rather than failed one by one, so the message shows the whole set to add.
TEST_F(UiFontsTest, EveryTextOfTheCodeIsGatheredForTheFont) {
    std::vector<char32_t> gathered = UiTexts::codePoints(UiTexts::gather(dataRoot()));
    std::string missing;
    for (char32_t c : UiTexts::codePoints(codeLiterals()))
        if (c >= 0x80 && !std::binary_search(gathered.begin(), gathered.end(), c)) missing += UiTexts::utf8(c);
    EXPECT_EQ(missing, "") << "add the code's texts with these characters to data/fonts/CodeTexts.txt";
}

TEST_F(UiFontsTest, TheTextsOfScenesAndPrefabsAreGathered) {
    std::string texts = UiTexts::gather(dataRoot());
    // Chinese from the advert dialogs, names from the catalogues and the scenes.
    for (const char* expected : {"观看广告领取奖励", "取消", "Eastwick Harbour", "Watch an advert: +25000 gold",
                                 "Hauler 200"})
        EXPECT_THAT(texts, ::testing::HasSubstr(expected));
    // Keys are names, not texts.
    EXPECT_THAT(texts, ::testing::Not(::testing::HasSubstr("anchoredPosition")));
}

TEST_F(UiFontsTest, TheGameFontBakesEveryGatheredCharacter) {
    UiFonts fonts;
    UiFonts::Config config = UiFonts::readConfig(dataRoot());
    // Stops here when the font is not installed, since build would fall back and the later
    // failures would hide the cause.
    ASSERT_TRUE(fs::exists(config.file)) << config.file << " is missing: scripts/install-deps.sh installs it";
    std::string texts = UiTexts::gather(dataRoot());
    fonts.build(atlas(), config, texts);
    ASSERT_FALSE(fonts.fellBack()) << Log::lines().front();
    EXPECT_TRUE(Log::lines().empty());
    for (float size : {12.0f, 24.0f, 40.0f, 64.0f, 90.0f}) {
        float scale = 0;
        const ImFont* f = fonts.pick(size, scale);
        ASSERT_NE(f, nullptr);
        // Never blown up from a smaller bake, unless beyond the largest.
        EXPECT_TRUE(scale <= 1.0f || f->FontSize == config.bakedSizes.back()) << size;
        std::string lacking;
        for (char32_t c : UiTexts::codePoints(texts))
            if (c >= 0x20 && !has(f, c)) lacking += UiTexts::utf8(c);
        EXPECT_EQ(lacking, "") << "at " << size << " px";
    }
}

// The name becomes the suffix of the test's name, so it may hold only letters, digits and
// underscores. The last field is a part of the expected error.
struct BadFont {
    const char* name;
    fs::path file;
    int face;
    const char* why;
};

class UiFontsFallbackTest : public UiFontsTest, public ::testing::WithParamInterface<BadFont> {};

TEST_P(UiFontsFallbackTest, AFontThatCannotBeUsedIsNamedAndTheBuiltInFontDraws) {
    const BadFont& bad = GetParam();
    UiFonts fonts;
    fonts.build(atlas(), UiFonts::Config{bad.file, bad.face, {18, 32}}, "观看");
    EXPECT_TRUE(fonts.fellBack());
    auto lines = Log::lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("'" + bad.file.string() + "'"));
    EXPECT_THAT(lines[0], ::testing::HasSubstr(bad.why));
    float scale = 0;
    const ImFont* f = fonts.pick(30.0f, scale);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(has(f, 'A'));
    // Although these characters were never baked, require returns false after a fallback, so no
    // rebuild is asked for.
    EXPECT_FALSE(fonts.require("观看 more")) << "nothing to rebuild towards";
}

INSTANTIATE_TEST_SUITE_P(
    Files, UiFontsFallbackTest,
    ::testing::Values(BadFont{"Missing", "/nonexistent/fonts/Nothing.ttc", 0, "missing"},
                      BadFont{"NotAFont", fs::path(HAULAGE_FIXTURES) / "uirender/fonts/NotAFont.ttf", 0,
                              "not a TrueType"},
                      BadFont{"NoSuchFace", "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc", 7, "faces"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiFontsTest, ACharacterNobodyGatheredIsBakedBeforeTheNextFrame) {
    UiFonts fonts;
    fonts.build(atlas(), UiFonts::readConfig(dataRoot()), "Gold");
    float scale = 0;
    // Makes sure the character is really absent at first; otherwise the check after the rebuild
    // would prove nothing.
    ASSERT_FALSE(has(fonts.pick(24, scale), U'货'));
    EXPECT_FALSE(fonts.require("Gold 200")) << "Latin is always there";
    EXPECT_TRUE(fonts.require("货车 Ω"));
    EXPECT_FALSE(fonts.require("货车")) << "noted once";
    EXPECT_TRUE(fonts.rebuildWanted());
    // The glyphs are looked up through a new call to pick, so the check sees the font as it is
    // after the rebuild.
    fonts.rebuild(atlas());
    EXPECT_FALSE(fonts.rebuildWanted());
    for (char32_t c : {U'货', U'车', U'Ω'})
        EXPECT_TRUE(has(fonts.pick(24, scale), c));
    EXPECT_FALSE(fonts.require("货车 Ω"));
}

// The result is sorted and free of duplicates: "baab" gives a, b, and 看 (U+770B) comes before 观
// (U+89C2). A stray 0xff is dropped without losing its neighbours.
TEST(UiTextsCodePoints, DecodesUtf8AndSkipsBrokenBytes) {
    EXPECT_EQ(UiTexts::codePoints("baab"), (std::vector<char32_t>{U'a', U'b'}));
    EXPECT_EQ(UiTexts::codePoints("观\xff看"), (std::vector<char32_t>{U'看', U'观'}));
    EXPECT_EQ(UiTexts::codePoints("\xe8\xa7"), std::vector<char32_t>{}) << "a cut-off character";
    // One character for each UTF-8 length, from one byte to four, goes through utf8 and back.
    for (char32_t c : {U'A', U'é', U'观', U'😀'})
        EXPECT_EQ(UiTexts::codePoints(UiTexts::utf8(c)), std::vector<char32_t>{c});
}

} // namespace
