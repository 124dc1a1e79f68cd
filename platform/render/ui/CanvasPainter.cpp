/*
 * Turns a list of placed UI elements into Dear ImGui draw commands, going through it in list order
 * so that later entries cover earlier ones. For a visible object with an enabled image, slider or
 * label, paint works out one scale with uiScaleOf and hands the parts on in that order, each
 * drawing over the last. Images take their texture from the TextureCache or become flat shapes,
 * while labels go through fitText, which chooses the lines and the size before anything is drawn.
 * The placement's alpha is multiplied in by toColour as each colour is packed.
 */
#include "platform/render/ui/CanvasPainter.h"

#include "platform/SceneObject.h"
#include "platform/render/ui/ElementPainter.h"
#include "platform/render/ui/TextureCache.h"
#include "platform/render/ui/UiFonts.h"
#include "platform/ui/ButtonView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/SliderView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <cfloat>
#include <cstdint>
#include <cstring>

namespace {

ImU32 toColour(ImVec4 c, float alpha) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.x, c.y, c.z, std::clamp(c.w * alpha, 0.0f, 1.0f)));
}

ImVec4 vec(const glm::vec4& c) {
    return ImVec4(c.r, c.g, c.b, c.a);
}

// Rounded corners tell a button from a panel at a glance; the radius follows the button's size so
// a small icon button and a wide menu button look of one family.
float buttonRounding(const UiBox& b) {
    // Taken from the shorter side: a 200 x 50 button gets a radius of 9, a 40 x 40 one 7.2.
    return std::min(b.size().x, b.size().y) * 0.18f;
}

// Panels and badges get softly rounded corners; what reaches the screen's edge (backgrounds, top and
// bottom strips) stays square, or its corners would show the world through them. A slider's track
// is rounded like its bar.
float panelRounding(const UiPlacement& at, float scale) {
    const UiBox& b = at.screen;
    float shortSide = std::min(b.size().x, b.size().y);
    // Half the short side gives fully round ends. Tested before the screen edge, so a slider
    // touching the edge stays round.
    if (at.object && at.object->get<SliderView>()) return shortSide * 0.5f;
    constexpr float kEdge = 0.5f;
    // Half a pixel of slack lets a box ending at 1279.7 on a 1280 wide screen still count as
    // touching the edge.
    if (b.min.x <= kEdge || b.min.y <= kEdge || b.max.x >= Screen::width() - kEdge || b.max.y >= Screen::height() - kEdge)
        return 0.0f;
    // The quarter cap keeps thin panels from turning into pills: at scale 1 a panel 20 high gets
    // 5, not 10.
    return std::min(10.0f * scale, shortSide * 0.25f);
}

} // namespace

// Walks up from the object, multiplying the vertical scale of each UiRect, until it meets the
// canvas the placement belongs to; other canvases on the way are passed over. A rect at 0.5 under
// a parent at 2, in a canvas with factor 1.5, gives 1.5. The absolute value keeps a flipped rect
// from producing a negative size. If the canvas is not among the ancestors, the product of the
// rect scales is returned alone.
float uiScaleOf(const UiPlacement& at) {
    float s = 1.0f;
    const SceneObject* o = at.object.get();
    for (; o; o = o->parent().get()) {
        if (const UiRect* r = o->get<UiRect>()) s *= std::fabs(r->scale.y);
        if (const Canvas* c = o->get<Canvas>(); c && c == at.canvas.get()) return s * c->scaleFactor();
    }
    return s;
}

// The interactable test comes first, so a switched-off button looks faded even while it is held.
// Each channel moves halfway to the mean and is then darkened: pure red (1, 0, 0) becomes about
// (0.47, 0.12, 0.12).
ImVec4 CanvasPainter::buttonTint(ImVec4 c, bool interactable, bool pressed) {
    if (!interactable) {
        // Faded towards grey: still there and still covering what is under it, plainly off.
        float grey = (c.x + c.y + c.z) / 3.0f;
        return ImVec4((c.x + grey) * 0.5f * 0.7f, (c.y + grey) * 0.5f * 0.7f, (c.z + grey) * 0.5f * 0.7f, c.w * 0.6f);
    }
    if (pressed) return ImVec4(c.x * 0.72f, c.y * 0.72f, c.z * 0.72f, c.w);
    return c;
}

void CanvasPainter::paint(ImDrawList& list, const std::vector<UiPlacement>& order, const Component* pressed) {
    for (const UiPlacement& at : order) {
        const SceneObject* o = at.object.get();
        // Fully transparent placements are skipped before the element painters see them as well.
        if (!o || at.alpha <= 0.0f) continue;
        const ImageView* image = o->get<ImageView>();
        const SliderView* slider = o->get<SliderView>();
        const Label* label = o->get<Label>();
        // A placement without an enabled view of its own may still belong to an element painter,
        // so it is passed on, without the walk up the tree that the scale costs.
        if (!(image && image->isActiveAndEnabled()) && !(slider && slider->isActiveAndEnabled()) &&
            !(label && label->isActiveAndEnabled())) {
            ElementPainter::paintAll(list, at);
            continue;
        }
        float scale = uiScaleOf(at);
        if (image && image->isActiveAndEnabled()) paintImage(list, *image, at, pressed, scale);
        if (slider && slider->isActiveAndEnabled()) paintSlider(list, *slider, at, scale);
        if (label && label->isActiveAndEnabled()) paintLabel(list, *label, at, scale);
        ElementPainter::paintAll(list, at);
    }
}

void CanvasPainter::paintImage(ImDrawList& list, const ImageView& image, const UiPlacement& at,
                               const Component* pressed, float scale) {
    const SceneObject& o = image.object();
    ImVec4 colour = vec(image.color);
    const ButtonView* button = o.get<ButtonView>();
    if (button && button->isActiveAndEnabled())
        colour = buttonTint(colour, button->interactable, pressed == button);
    ImVec2 min(at.screen.min.x, at.screen.min.y), max(at.screen.max.x, at.screen.max.y);
    if (max.x <= min.x || max.y <= min.y) return;
    if (!image.picture.empty()) {
        // A picture that cannot be had comes back as the placeholder texture, so there is no
        // failure case here. The whole texture is stretched over the rect, whatever its
        // proportions.
        const TextureCache::Texture& t = textures_.get(image.picture, o);
        list.AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t.handle)), min, max, ImVec2(0, 0),
                      ImVec2(1, 1), toColour(colour, at.alpha));
        return;
    }
    // A button whose component is disabled keeps this shape, but in the image's untinted colour.
    if (button) {
        // A darker lower lip under the face gives the button some depth without a picture.
        float r = buttonRounding(at.screen);
        float lipHeight = std::max(2.0f, (max.y - min.y) * 0.07f);
        ImVec4 lip(colour.x * 0.6f, colour.y * 0.6f, colour.z * 0.6f, colour.w);
        list.AddRectFilled(min, max, toColour(lip, at.alpha), r);
        // The face covers all but the bottom strip of the lip: 7 pixels on a button 100 high, and
        // the minimum of 2 on one 20 high.
        list.AddRectFilled(min, ImVec2(max.x, max.y - lipHeight), toColour(colour, at.alpha), r);
        return;
    }
    list.AddRectFilled(min, max, toColour(colour, at.alpha), panelRounding(at, scale));
}

void CanvasPainter::paintSlider(ImDrawList& list, const SliderView& slider, const UiPlacement& at, float scale) {
    const UiBox& b = at.screen;
    if (b.size().x <= 0.0f || b.size().y <= 0.0f) return;
    // The bar is at most 14 layout units thick and centred, so a tall rect leaves room for the
    // knob without a thick bar.
    float h = std::min(b.size().y, 14.0f * scale);
    float cy = b.centre().y;
    ImVec2 min(b.min.x, cy - h * 0.5f), max(b.max.x, cy + h * 0.5f);
    float r = h * 0.5f;
    list.AddRectFilled(min, max, toColour(ImVec4(0.0f, 0.0f, 0.0f, 0.45f), at.alpha), r);
    // Clamped so that the fill and the knob stay on the bar even if the value leaves its range.
    float f = std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    float fillX = min.x + (max.x - min.x) * f;
    // A gauge running low turns from green through amber to red, as a dashboard gauge does.
    ImVec4 fill = f > 0.5f ? ImVec4(0.3f, 0.78f, 0.35f, 1.0f) : f > 0.2f ? ImVec4(0.95f, 0.7f, 0.2f, 1.0f)
                                                                       : ImVec4(0.9f, 0.25f, 0.2f, 1.0f);
    // A slider the player can move is a control, not a gauge, so the warning colours do not apply.
    if (slider.interactable) fill = ImVec4(0.35f, 0.65f, 0.95f, 1.0f);
    if (fillX > min.x + 0.5f) list.AddRectFilled(min, ImVec2(fillX, max.y), toColour(fill, at.alpha), r);
    if (slider.interactable) {
        float knob = std::min(b.size().y * 0.5f, 16.0f * scale);
        list.AddCircleFilled(ImVec2(fillX, cy), knob, toColour(ImVec4(0.95f, 0.96f, 1.0f, 1.0f), at.alpha), 24);
        list.AddCircle(ImVec2(fillX, cy), knob, toColour(ImVec4(0.1f, 0.12f, 0.16f, 0.6f), at.alpha), 24, 1.5f);
    }
}

// The lines are pointers into text, not copies, so the string must outlive the result and stay
// unchanged. Empty text, or no font, gives a result without lines.
CanvasPainter::TextFit CanvasPainter::fitText(const std::string& text, float pixels, const UiBox& box) const {
    TextFit fit;
    float fontScale = 1.0f;
    ImFont* font = fonts_.pick(pixels, fontScale);
    if (!font || text.empty()) return fit;
    const char* begin = text.data();
    const char* end = begin + text.size();
    float width = std::max(1.0f, box.size().x);
    // Shrinks in steps until the wrapped block fits the box, down to about half the asked size:
    // smaller than that nobody reads it, so it overflows instead.
    for (float s = pixels;; s *= 0.9f) {
        fit.pixels = s;
        fit.lines.clear();
        // Dear ImGui's word wrap takes a factor on the font's own size, not pixels.
        float wrapScale = s / font->FontSize;
        for (const char* p = begin; p < end;) {
            const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
            if (!eol) eol = end;
            const char* q = p;
            while (q < eol) {
                const char* cut = font->CalcWordWrapPositionA(wrapScale, q, eol, width);
                if (cut <= q) cut = q + 1; // a glyph wider than the box still moves on
                const char* lineEnd = cut;
                while (lineEnd > q && (lineEnd[-1] == ' ')) --lineEnd;
                // Spaces at a break are dropped on both sides, or they would push centred and
                // right-aligned lines off their place.
                fit.lines.emplace_back(q, lineEnd);
                q = cut;
                while (q < eol && *q == ' ') ++q;
            }
            // A blank line keeps its height: "a\n\nb" gives three lines. A newline at the very end
            // adds none.
            if (p == eol) fit.lines.emplace_back(p, p);
            p = eol + (eol < end ? 1 : 0);
        }
        fit.lineHeight = s;
        float widest = 0.0f;
        for (auto& [a, z] : fit.lines)
            widest = std::max(widest, font->CalcTextSizeA(s, FLT_MAX, 0.0f, a, z).x);
        bool fits = widest <= width + 0.5f && fit.lines.size() * fit.lineHeight <= box.size().y + 0.5f;
        // Stops before a step would fall under 55% of the asked size. From 40 pixels the sizes are
        // 36, 32.4, 29.2, 26.2 and 23.6; the next would be 21.3, under the limit of 22.
        if (fits || s * 0.9f < pixels * 0.55f) break;
    }
    return fit;
}

void CanvasPainter::paintLabel(ImDrawList& list, const Label& label, const UiPlacement& at, float scale) {
    if (label.text.empty()) return;
    // Characters not yet baked are noted here and can appear after the next font rebuild; this
    // frame draws with what the atlas has.
    fonts_.require(label.text);
    float pixels = std::max(1.0f, static_cast<float>(label.fontSize) * scale);
    TextFit fit = fitText(label.text, pixels, at.screen);
    float fontScale = 1.0f;
    // Picked again because the fitted size may be closer to another baked size than the one asked
    // for.
    ImFont* font = fonts_.pick(fit.pixels, fontScale);
    if (!font || fit.lines.empty()) return;
    ImVec4 colour = vec(label.color);
    float luma = 0.3f * colour.x + 0.59f * colour.y + 0.11f * colour.z;
    // Light text gets a soft shadow so it stays readable over the world and bright pictures.
    bool shadow = luma > 0.55f;
    float shadowOffset = std::max(1.0f, fit.pixels * 0.06f);
    ImU32 shadowColour = toColour(ImVec4(0.0f, 0.0f, 0.0f, 0.55f * colour.w), at.alpha);
    ImU32 textColour = toColour(colour, at.alpha);
    float blockHeight = fit.lines.size() * fit.lineHeight;
    // Text too tall for its box spills out equally above and below.
    float y = at.screen.centre().y - blockHeight * 0.5f;
    for (auto& [a, z] : fit.lines) {
        float w = font->CalcTextSizeA(fit.pixels, FLT_MAX, 0.0f, a, z).x;
        float x = label.alignment == TextAlign::Left    ? at.screen.min.x
                  : label.alignment == TextAlign::Right ? at.screen.max.x - w
                                                        : at.screen.centre().x - w * 0.5f;
        ImVec2 pos(std::round(x), std::round(y));
        if (shadow) list.AddText(font, fit.pixels, ImVec2(pos.x + shadowOffset, pos.y + shadowOffset), shadowColour, a, z);
        list.AddText(font, fit.pixels, pos, textColour, a, z);
        y += fit.lineHeight;
    }
}
