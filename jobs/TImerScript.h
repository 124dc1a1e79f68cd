// The countdown of the running job, shown as minutes and seconds on the driving panel. It also
// measures the time taken, which the result page reads after completion.
#pragma once
#include "platform/Platform.h"
#include "platform/ui/Label.h"

#include <string>

class NewUIManager;

class TImerScript : public Component {
public:
    static inline Ref<TImerScript> instance;

    Ref<Label> timerText;
    bool startCounter = false;
    float goTimer = 0.0f;
    int realSeconds = 0;
    float seconds = 0.0f;
    float minutes = 0.0f;
    bool once = true;
    Ref<NewUIManager> _uimng;
    float _thetimetaken = 0.0f;
    float ms = 0.0f;

    // Loads the countdown with a job's allowance; it neither starts nor stops the count.
    void ConvertSecondsToMinutes(float _totalSeconds);
    void ResetTImer();
    // What the result page counts as time left.
    float timeLeft() const { return minutes * 60.0f + seconds; }

    static void describe(ComponentType<TImerScript>& t);

protected:
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

private:
    // The minutes-and-seconds text for the time left.
    std::string label() const;
    void show(const std::string& text);
};
