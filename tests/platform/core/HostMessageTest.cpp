// Messages from the host: posted from any thread, delivered on the game thread at the start of the
// next frame, to registered operations only.
#include "RuntimeFixture.h"

#include <thread>

using ::testing::ElementsAre;

TEST_F(RuntimeTest, HostMessagesArriveAtTheNextFrameFromAnyThread) {
    loadJson(R"({"objects": [{"name": "Bridge", "components": [{"type": "Recorder"}]},
                             {"name": "Off", "active": false, "components": [{"type": "Recorder"}]}]})");
    frames(1);
    std::thread host([&] {
        rt_->postHostMessage("Bridge", "Ping");
        rt_->postHostMessage("Bridge", "PingWith", "12");
        rt_->postHostMessage("Bridge", "onDestroy"); // a callback, not an operation: refused
        rt_->postHostMessage("Nobody", "Ping");
        rt_->postHostMessage("Off", "Ping"); // inactive objects are not found by name
        rt_->postHostMessage("Bridge", "PingWith", "twelve");
    });
    host.join();
    EXPECT_TRUE(CallLog::of("Bridge").size() > 0);
    CallLog::clear();
    Log::clear();
    frames(1);
    EXPECT_THAT(CallLog::of("Bridge"), ElementsAre("Ping", "PingWith 12", "onFrame", "onLateFrame", "onGui"));
    EXPECT_TRUE(Log::contains("host message: 'Bridge' has no operation 'onDestroy'"));
    EXPECT_TRUE(Log::contains("host message for unknown object 'Nobody' (Ping) dropped"));
    EXPECT_TRUE(Log::contains("host message for unknown object 'Off' (Ping) dropped"));
    bool badArgumentLogged = false;
    for (auto& l : Log::lines())
        if (l.find("PingWith") != std::string::npos && l.find("expected an integer") != std::string::npos)
            badArgumentLogged = true;
    EXPECT_TRUE(badArgumentLogged);
}
