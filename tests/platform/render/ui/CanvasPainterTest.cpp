// What the painter puts into Dear ImGui's draw list for the pages, checked without a window: every
// element where the layout puts it, in its colour and state, labels aligned and fitted to their
// rects, and the placeholder where a picture is missing.
#include "platform/render/ui/CanvasPainter.h"
#include "platform/render/ui/TextureCache.h"
#include "platform/render/ui/UiFonts.h"
#include "platform/render/ui/UiTexts.h"
#include "tests/platform/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Paints small scenes written as JSON into a draw list of its own and reads the result back from
// that list's vertices and commands, so no pixels are rendered. A test loads a scene, calls
// paint(), then usually finds an element by its exact packed colour and compares its bounds with
// UiLayout::screenRect. The uploader touches no graphics device: it hands out texture numbers from
// 101 up, so a draw command can be traced to the upload behind it. The draw list keeps growing
// until it is reset, which matters to tests that paint more than once.
class NumberedUploader : public TextureUploader {
public:
    unsigned upload(const PictureImage&) override { return ++last; }
    void release(unsigned) override {}
    unsigned last = 100;
};

// Starts inside out, so the first vertex sets all four bounds and a box that met no vertex still
// reports empty().
struct Box {
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    bool empty() const { return minX > maxX; }
};

class CanvasPainterTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Log::setConsoleOutput(false);
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1280, 720);
        io.DeltaTime = 1.0f / 60.0f;
        // Keeps Dear ImGui from reading or writing a settings file during the tests.
        io.IniFilename = nullptr;
        auto data = std::filesystem::path(HAULAGE_SOURCE_DIR) / "data";
        fonts.build(*io.Fonts, UiFonts::readConfig(data), "");
        unsigned char* px = nullptr;
        int w = 0, h = 0;
        // Asking for the pixels builds the font atlas, which NewFrame() needs when no renderer
        // backend has done it. The pixels themselves are not used.
        io.Fonts->GetTexDataAsRGBA32(&px, &w, &h);
        ImGui::NewFrame();
        // A separate list holds only what the painter adds. It borrows the context's shared data,
        // so it can only be made once the context exists.
        list = std::make_unique<ImDrawList>(ImGui::GetDrawListSharedData());
        list->_ResetForNewFrame();
        list->PushClipRectFullScreen();
        list->PushTextureID(io.Fonts->TexID);
    }
    void TearDown() override {
        // The list points into the context's shared data, so it goes before the context does.
        list.reset();
        ImGui::EndFrame();
        ImGui::DestroyContext();
        UiFixture::TearDown();
        Log::setConsoleOutput(true);
    }
    // Runs one frame of the fixture before painting, then appends to the list without clearing it.
    // A null pressed means no button is held down.
    void paint(const Component* pressed = nullptr) {
        frames(1);
        painter.paint(*list, UiLayout::drawOrder(), pressed);
    }
    static ImU32 colour(float r, float g, float b, float a = 1.0f) {
        return ImGui::ColorConvertFloat4ToU32(ImVec4(r, g, b, a));
    }
    // Where the vertices of one colour lie.
    Box verticesOf(ImU32 c) const {
        Box b;
        for (const ImDrawVert& v : list->VtxBuffer)
            if (v.col == c) {
                b.minX = std::min(b.minX, v.pos.x);
                b.minY = std::min(b.minY, v.pos.y);
                b.maxX = std::max(b.maxX, v.pos.x);
                b.maxY = std::max(b.maxY, v.pos.y);
            }
        return b;
    }

    // Members are built in this order and the painter is constructed from fonts and textures, so
    // it has to follow both.
    UiFonts fonts;
    TextureCache textures{std::filesystem::path(HAULAGE_FIXTURES) / "uirender", std::make_unique<NumberedUploader>()};
    CanvasPainter painter{fonts, textures};
    std::unique_ptr<ImDrawList> list;
};

TEST_F(CanvasPainterTest, AnImageFillsItsLaidOutRectInItsColourTimesTheAlphasAbove) {
    loadJson(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "Faded", "components": [{"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1],
        "sizeDelta": [0, 0], "alpha": 0.5}}], "children": [
        {"name": "Box", "components": [{"type": "UiRect", "fields": {"anchoredPosition": [100, 50], "sizeDelta": [200, 100]}},
          {"type": "ImageView", "fields": {"color": [0.2, 0.4, 0.6, 0.8]}}]}]}]}]})");
    paint();
    // The image's own alpha 0.8 times the parent's 0.5 gives 0.4; red, green and blue stay as set.
    Box b = verticesOf(colour(0.2f, 0.4f, 0.6f, 0.4f));
    // Stops here if nothing matched, since the bounds would still be the starting extremes.
    ASSERT_FALSE(b.empty());
    auto r = UiLayout::screenRect(obj("C/Faded/Box"));
    // Rounded corners are anti-aliased: their fringe runs half a pixel either side of the edge.
    EXPECT_NEAR(b.minX, r->min.x, 0.51f);
    EXPECT_NEAR(b.maxX, r->max.x, 0.51f);
    EXPECT_NEAR(b.minY, r->min.y, 0.51f);
    EXPECT_NEAR(b.maxY, r->max.y, 0.51f);
}

TEST_F(CanvasPainterTest, AButtonShowsWhetherItIsPressedOrOff) {
    loadJson(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "B", "components": [{"type": "UiRect", "fields": {"sizeDelta": [200, 80]}},
        {"type": "ImageView", "fields": {"color": [0.2, 0.6, 0.3, 1]}}, {"type": "ButtonView"}]}]}]})");
    struct Case {
        const char* state;
        bool interactable, pressed;
    };
    ImVec4 base(0.2f, 0.6f, 0.3f, 1.0f);
    std::set<ImU32> seen;
    for (const Case& c : {Case{"normal", true, false}, Case{"pressed", true, true}, Case{"off", false, false}}) {
        SCOPED_TRACE(c.state);
        // Drops the previous state's vertices; otherwise an earlier face could satisfy this pass.
        // The reset also clears the clip stack, so the full-screen clip is pushed again.
        list->_ResetForNewFrame();
        list->PushClipRectFullScreen();
        ButtonView& b = component<ButtonView>("C/B");
        b.interactable = c.interactable;
        paint(c.pressed ? &b : nullptr);
        // The expected face comes from the painter's own tint function, so this loop checks that
        // paint() applies it for the state. The checks after the loop are what pin down how the
        // tints differ.
        ImVec4 tint = CanvasPainter::buttonTint(base, c.interactable, c.pressed);
        ImU32 face = ImGui::ColorConvertFloat4ToU32(tint);
        EXPECT_FALSE(verticesOf(face).empty());
        // Packed colours are collected, so two states that round to the same 8-bit colour would
        // count as one.
        seen.insert(face);
    }
    EXPECT_EQ(seen.size(), 3u) << "three states a player can tell apart";
    ImVec4 pressed = CanvasPainter::buttonTint(base, true, true), off = CanvasPainter::buttonTint(base, false, false);
    EXPECT_LT(pressed.y, base.y) << "pressed is darker";
    EXPECT_LT(off.w, base.w) << "off is faded";
}

TEST_F(CanvasPainterTest, ALabelSitsAgainstTheSideItIsAlignedTo) {
    struct Case {
        const char* alignment;
        float expectedLeftFromRectLeft; // -1: centred
    };
    for (const char* alignment : {"left", "center", "right"}) {
        SCOPED_TRACE(alignment);
        list->_ResetForNewFrame();
        list->PushClipRectFullScreen();
        // The scene is loaded anew on each pass with the alignment spliced into the JSON; text,
        // size and rect stay the same, so only the alignment can move the text.
        loadJson(std::string(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
          {"name": "L", "components": [{"type": "UiRect", "fields": {"sizeDelta": [600, 60]}},
            {"type": "Label", "fields": {"text": "Gold 200", "fontSize": 30, "color": [0.1, 0.2, 0.9, 1],
             "alignment": ")") + alignment + R"("}}]}]}]})");
        paint();
        Box t = verticesOf(colour(0.1f, 0.2f, 0.9f));
        ASSERT_FALSE(t.empty());
        auto r = *UiLayout::screenRect(obj("C/L"));
        EXPECT_GE(t.minY, r.min.y);
        EXPECT_LE(t.maxY, r.max.y);
        // Gaps between the drawn glyphs and the rect's sides. Text 120 wide centred in a rect 600
        // wide would leave 240 on both sides; the few pixels allowed below cover the blank margins
        // glyphs carry.
        float left = t.minX - r.min.x, right = r.max.x - t.maxX;
        if (std::string(alignment) == "left") EXPECT_LT(left, 6.0f);
        if (std::string(alignment) == "right") EXPECT_LT(right, 6.0f);
        if (std::string(alignment) == "center") EXPECT_NEAR(left, right, 4.0f);
    }
}

TEST_F(CanvasPainterTest, ALongTextWrapsAndShrinksToStayInItsRect) {
    // The sentence is far too long for one line of 300 at size 30, and the height of 60 leaves
    // room for about two such lines, so wrapping alone is not enough.
    loadJson(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "L", "components": [{"type": "UiRect", "fields": {"sizeDelta": [300, 60]}},
        {"type": "Label", "fields": {"text": "Pick a start city on the map, drive onto a job board and take a job.",
         "fontSize": 30, "color": [0.9, 0.1, 0.5, 1]}}]}]}]})");
    paint();
    Box t = verticesOf(colour(0.9f, 0.1f, 0.5f));
    auto r = *UiLayout::screenRect(obj("C/L"));
    ASSERT_FALSE(t.empty());
    EXPECT_GE(t.minX, r.min.x - 1.0f);
    EXPECT_LE(t.maxX, r.max.x + 1.0f);
    EXPECT_GE(t.minY, r.min.y - 1.0f);
    EXPECT_LE(t.maxY, r.max.y + 1.0f);
    // Asks for the fit directly, with the same text, size and rect, because the vertices show that
    // the text stayed inside but not how: it must have both wrapped and shrunk.
    CanvasPainter::TextFit fit = painter.fitText(component<Label>("C/L").text, 30.0f, r);
    EXPECT_GT(fit.lines.size(), 1u);
    EXPECT_LT(fit.pixels, 30.0f);
}

TEST_F(CanvasPainterTest, AMissingPictureDrawsThePlaceholderAndSaysWhereOnce) {
    loadJson(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "Icon", "components": [{"type": "UiRect", "fields": {"sizeDelta": [64, 64]}},
        {"type": "ImageView"}]}]}]})");
    component<ImageView>("C/Icon").picture = Picture{"icons/Gone"};
    // Empties the log after loading, so the count below covers only what the two paints report.
    Log::clear();
    paint();
    // The second paint meets the same missing picture and must add no second line.
    paint();
    ASSERT_EQ(Log::lines().size(), 1u);
    EXPECT_NE(Log::lines()[0].find("'C/Icon'"), std::string::npos) << Log::lines()[0];
    // 101 is the first number the uploader gives out, so the placeholder has to be the first
    // texture uploaded here. Commands with no elements draw nothing and do not count.
    bool placeholderDrawn = false;
    for (const ImDrawCmd& cmd : list->CmdBuffer)
        if (cmd.TextureId == reinterpret_cast<ImTextureID>(static_cast<intptr_t>(101)) && cmd.ElemCount > 0)
            placeholderDrawn = true;
    EXPECT_TRUE(placeholderDrawn);
}

TEST_F(CanvasPainterTest, ASliderFillsAsFarAsItsValue) {
    loadJson(R"({"objects": [{"name": "C", "components": [{"type": "Canvas"}], "children": [
      {"name": "Fuel", "components": [{"type": "UiRect", "fields": {"sizeDelta": [400, 30]}},
        {"type": "SliderView", "fields": {"minValue": 0, "maxValue": 200, "value": 150, "interactable": false}}]}]}]})");
    paint();
    auto r = *UiLayout::screenRect(obj("C/Fuel"));
    // The scene gives the slider no colour, so this is the painter's own fill colour and must
    // change along with it.
    Box fill = verticesOf(colour(0.3f, 0.78f, 0.35f));
    ASSERT_FALSE(fill.empty());
    EXPECT_NEAR(fill.minX, r.min.x, 0.5f);
    // Value 150 in the range 0 to 200 is 0.75, so the fill covers three quarters of the width: 300
    // of the 400 laid out.
    EXPECT_NEAR(fill.maxX, r.min.x + r.size().x * 0.75f, 0.5f);
}

} // namespace
