// Every UI role in one include, for the chief header.
#pragma once
#include "platform/ui/ButtonView.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SliderView.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiRect.h"
