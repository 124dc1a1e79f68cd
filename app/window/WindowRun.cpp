/*
 * Drives the session frame by frame until the game quits, the window closes or the frame limit is
 * reached, then prints a summary. The exit code depends only on the screenshot, so closing the
 * window early is a failure only when a picture was still due.
 */
#include "app/window/WindowRun.h"

#include "app/window/WindowSession.h"
#include "platform/Application.h"
#include "platform/GameClock.h"

#include <cstdio>
#include <iostream>

int runWindowedGame(WindowSession& session, Runtime&, const WindowRunOptions& options) {
    long ran = 0;
    session.measuredFrameTime(); // the clock starts with the first frame, not at start-up
    while ((options.frames < 0 || ran < options.frames) && !Application::quitRequested()) {
        // ran counts finished frames: with a limit of 10 the request is made at 9, just before the
        // tenth frame. With -1 the test never holds.
        if (!options.screenshot.empty() && ran + 1 == options.frames) session.requestScreenshot(options.screenshot);
        if (!session.frame(session.measuredFrameTime())) break;
        ++ran;
    }
    std::printf("haulage: %ld frames, %.2f s of game time%s\n", ran, GameClock::time(),
                session.closed()              ? " (the window was closed)"
                : Application::quitRequested() ? " (the game quit)"
                                               : "");
    if (!options.screenshot.empty()) {
        // An untaken result means that the loop ended before the requested frame was drawn.
        WindowSession::ScreenshotResult shot = session.takeScreenshotResult();
        if (!shot.taken) {
            std::cerr << "haulage: no screenshot: the run ended before frame " << options.frames << "\n";
            return 1;
        }
        if (!shot.ok) {
            std::cerr << "haulage: " << shot.error << "\n";
            return 1;
        }
        std::printf("haulage: screenshot saved as %s\n", options.screenshot.string().c_str());
    }
    return 0;
}
