// The application itself: the player's way out. On the phone the host closes the app; here quitting
// raises a flag that the front end reads after each frame, so the frame that asked still runs to
// its end and a headless run stops cleanly and says so.
#pragma once

class Application {
public:
    // Asks the application to close after the current frame. Asking again changes nothing.
    static void quit();
    static bool quitRequested() { return quitRequested_; }
    // Forgets a request, for a front end or test that starts a new run in the same process.
    static void resetQuit() { quitRequested_ = false; }

private:
    static inline bool quitRequested_ = false;
};
