/*
 * Latches a quit request, so repeated calls log only once.
 */
#include "platform/Application.h"

#include "platform/Log.h"

void Application::quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    Log::write("Application: quit asked; the run ends after this frame");
}
