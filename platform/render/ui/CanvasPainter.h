// Draws the UI canvases into a Dear ImGui draw list, exactly where UiLayout puts every element and
// in its draw order, so what a player sees is what the hit test and the scripts click.
//
// Per object, back to front: its ImageView (the picture, or a filled rect in its colour; a button's
// own image shows the button's state: darker while pressed, faded while not interactable), its
// SliderView's bar, then its Label, centred in the rect, wrapped to its width and made smaller when
// it would not fit. Alphas multiply down the tree as the layout gives them.
#pragma once
#include "platform/ui/UiLayout.h"

#include <imgui.h>

#include <vector>

class Component;
class ImageView;
class Label;
class SliderView;
class TextureCache;
class UiFonts;

class CanvasPainter {
public:
    CanvasPainter(UiFonts& fonts, TextureCache& textures) : fonts_(fonts), textures_(textures) {}

    // pressed is the button or slider holding the pointer, if any.
    void paint(ImDrawList& list, const std::vector<UiPlacement>& order, const Component* pressed);

    // A label's text in a box: the size it is drawn at after fitting, and its lines.
    struct TextFit {
        float pixels = 0.0f;
        std::vector<std::pair<const char*, const char*>> lines;
        float lineHeight = 0.0f;
    };
    TextFit fitText(const std::string& text, float pixels, const UiBox& box) const;

    // The tint a button's image is drawn with in each state.
    static ImVec4 buttonTint(ImVec4 colour, bool interactable, bool pressed);

private:
    void paintImage(ImDrawList& list, const ImageView& image, const UiPlacement& at, const Component* pressed,
                    float scale);
    void paintSlider(ImDrawList& list, const SliderView& slider, const UiPlacement& at, float scale);
    void paintLabel(ImDrawList& list, const Label& label, const UiPlacement& at, float scale);

    UiFonts& fonts_;
    TextureCache& textures_;
};

// Layout units to screen pixels for an object: its canvas's scale times the scales above it.
float uiScaleOf(const UiPlacement& at);
