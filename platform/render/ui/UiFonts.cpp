/*
 * Loads the UI font and bakes it at several sizes, with the glyphs the game's texts need.
 * readConfig supplies the settings, build reads and checks the font file, and rebuild fills the
 * atlas. While drawing, pick chooses a baked size and require collects characters not yet covered,
 * which the next rebuild adds. If the font cannot be used, the built-in one takes its place.
 */
#include "platform/render/ui/UiFonts.h"

#include "platform/Log.h"
#include "platform/render/ui/UiTexts.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// The cast through unsigned char matters where char is signed: a byte such as 0xFF would otherwise
// spread ones over the higher bits. The caller must make sure four bytes exist from at.
uint32_t bigEndian32(const std::vector<char>& d, size_t at) {
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(d[at + i])); };
    return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

// Dear ImGui stops the program on a face it cannot find, so the file is checked here first: a
// TrueType or OpenType file, or a collection holding the face asked for.
std::string faceProblem(const std::vector<char>& d, int faceIndex) {
    // Twelve bytes cover both the tag at 0 and the face count at 8.
    if (d.size() < 12) return "it is too short to be a font";
    uint32_t tag = bigEndian32(d, 0);
    if (tag == 0x74746366) { // "ttcf"
        uint32_t faces = bigEndian32(d, 8);
        if (faceIndex < 0 || static_cast<uint32_t>(faceIndex) >= faces)
            return "it holds " + std::to_string(faces) + " faces, not a face number " + std::to_string(faceIndex);
        return {};
    }
    if (tag != 0x00010000 && tag != 0x4F54544F && tag != 0x74727565) return "it is not a TrueType or OpenType font";
    if (faceIndex != 0) return "it holds one face, not a face number " + std::to_string(faceIndex);
    return {};
}

} // namespace

UiFonts::Config UiFonts::readConfig(const fs::path& dataRoot) {
    Config c;
    c.file = kDefaultFont;
    fs::path file = dataRoot / "fonts" / "UiFont.json";
    std::ifstream in(file);
    if (!in) {
        Log::error("ui fonts: cannot read '" + file.string() + "'; using " + c.file.string());
        return c;
    }
    try {
        auto j = nlohmann::json::parse(in);
        c.file = j.at("file").get<std::string>();
        c.faceIndex = j.value("faceIndex", 0);
        if (j.contains("bakedSizes")) c.bakedSizes = j.at("bakedSizes").get<std::vector<float>>();
    } catch (const std::exception& e) {
        Log::error("ui fonts: '" + file.string() + "' is not a font description (" + e.what() + "); using " +
                   std::string(kDefaultFont));
        // Built afresh because c may already hold some values from the file when a later one
        // fails.
        return Config{kDefaultFont, 0, Config{}.bakedSizes};
    }
    std::erase_if(c.bakedSizes, [](float s) { return !(s >= 6.0f && s <= 200.0f); });
    if (c.bakedSizes.empty()) c.bakedSizes = Config{}.bakedSizes;
    // pick relies on ascending order to find the smallest size that is large enough.
    std::sort(c.bakedSizes.begin(), c.bakedSizes.end());
    // A relative font path is data of this game; an absolute one names a system font.
    if (c.file.is_relative()) c.file = dataRoot / "fonts" / c.file;
    return c;
}

void UiFonts::build(ImFontAtlas& atlas, const Config& config, std::string_view texts) {
    config_ = config;
    texts_ = std::string(texts);
    fontData_.clear();
    std::string problem;
    std::ifstream in(config.file, std::ios::binary);
    if (!in)
        problem = "the file is missing or cannot be read";
    else {
        fontData_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        problem = faceProblem(fontData_, config.faceIndex);
    }
    fellBack_ = !problem.empty();
    if (fellBack_ && !reportedFallback_) {
        reportedFallback_ = true;
        Log::error("ui fonts: cannot use font '" + config.file.string() + "': " + problem +
                   "; drawing with the built-in font, which has no Chinese (install fonts-wqy-microhei)");
    }
    rebuild(atlas);
}

// Clearing the atlas makes every font pointer handed out earlier stale, so this must not run
// between a pick and the drawing that uses it. Pending characters join the texts first and so stay
// in later rebuilds.
void UiFonts::rebuild(ImFontAtlas& atlas) {
    for (char32_t c : pending_)
        texts_ += UiTexts::utf8(c);
    pending_.clear();
    atlas.Clear();
    baked_.clear();
    covered_.clear();
    ranges_.clear();
    if (fellBack_) {
        ImFontConfig cfg;
        cfg.SizePixels = 13.0f;
        baked_.push_back({13.0f, atlas.AddFontDefault(&cfg)});
        atlas.Build();
        return;
    }
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(atlas.GetGlyphRangesDefault());
    builder.AddText(texts_.data(), texts_.data() + texts_.size());
    builder.BuildRanges(&ranges_);
    // The ranges are inclusive pairs ended by a zero: 0x20, 0xFF, 0 covers 224 characters. What is
    // recorded is what was requested, so a character the face lacks still counts as covered and is
    // not asked for again.
    for (int i = 0; i + 1 < ranges_.Size && ranges_[i] != 0; i += 2)
        for (unsigned c = ranges_[i]; c <= ranges_[i + 1]; ++c)
            covered_.insert(c);
    for (float size : config_.bakedSizes) {
        ImFontConfig cfg;
        // The bytes belong to fontData_ and serve every size; the atlas would otherwise free them
        // itself.
        cfg.FontDataOwnedByAtlas = false;
        cfg.FontNo = config_.faceIndex;
        cfg.OversampleH = 1; // the CJK glyphs would double the atlas for no visible gain
        cfg.OversampleV = 1;
        cfg.PixelSnapH = true;
        ImFont* f = atlas.AddFontFromMemoryTTF(fontData_.data(), static_cast<int>(fontData_.size()), size, &cfg,
                                               ranges_.Data);
        baked_.push_back({size, f});
    }
    atlas.Build();
}

// Takes the smallest baked size not below the one asked for, as shrinking looks better than
// enlarging. With 16, 24 and 36 baked, 20 uses 24 at about 0.83, and 50 uses 36 at about 1.39.
// Returns null before the first build.
ImFont* UiFonts::pick(float pixels, float& scale) const {
    scale = 1.0f;
    if (baked_.empty()) return nullptr;
    const Baked* chosen = &baked_.back();
    for (const Baked& b : baked_)
        if (b.size >= pixels) {
            chosen = &b;
            break;
        }
    scale = pixels / chosen->size;
    return chosen->font;
}

bool UiFonts::covers(char32_t c) const {
    if (c < 0x20) return true; // line breaks and tabs are layout, not glyphs
    if (fellBack_) return true; // the built-in font has what it has; nothing to rebuild towards
    return covered_.count(c) > 0;
}

// Returns true when the text brings a character neither covered nor already pending, so showing
// the same text each frame does not signal again before a rebuild.
bool UiFonts::require(std::string_view text) {
    bool added = false;
    for (char32_t c : UiTexts::codePoints(text))
        if (!covers(c) && pending_.insert(c).second) added = true;
    return added;
}
