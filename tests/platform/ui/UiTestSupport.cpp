/*
 * Registers the recorder component so that scene JSON can name it.
 */
#include "tests/platform/ui/UiTestSupport.h"

REGISTER_COMPONENT(UiNotes);
