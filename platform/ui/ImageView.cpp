/*
 * Registers the picture component and its fields; describeElement adds those shared by UI
 * elements.
 */
#include "platform/ui/ImageView.h"

REGISTER_COMPONENT(ImageView);

void ImageView::describe(ComponentType<ImageView>& t) {
    t.field("picture", &ImageView::picture).field("color", &ImageView::color);
    describeElement(t);
}
