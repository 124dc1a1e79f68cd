/*
 * Steps the truck panel of the data folder's Home scene on by one truck, prints for four frames
 * where the Buy button sits and what a hit test finds at its centre, then taps there. The outcome
 * and the log go to stderr.
 */
#include "tests/garage/GarageFixture.h"
#include "platform/ui/UiLayout.h"
#include <iostream>
class ProbeTmp : public garagetest::GarageFixture {
protected:
    void SetUp() override {
        GarageFixture::SetUp();
        // Dropped first: assigning straight over it would build the new runtime while the old one
        // was still alive.
        rt_.reset();
        rt_ = std::make_unique<Runtime>(RuntimeOptions{std::filesystem::path(HAULAGE_SOURCE_DIR) / "data"});
    }
};
TEST_F(ProbeTmp, Buy) {
    load(garagetest::Home);
    pm().TruckNext();
    frames(1);
    std::cerr << "buy active " << obj("UI/TruckPanel/Buy").activeInHierarchy() << "\n";
    for (int f = 0; f < 4; ++f) {
        auto r = UiLayout::screenRect(obj("UI/TruckPanel/Buy"));
        auto hit = UiLayout::hitTest(r->centre());
        std::cerr << "frame " << f << " centre " << r->centre().x << "," << r->centre().y << " hit " << (hit ? hit->path() : "none") << "\n";
        frames(1);
    }
    auto r = UiLayout::screenRect(obj("UI/TruckPanel/Buy"));
    Input::clickAt(r->centre().x, r->centre().y);
    frames(3);
    std::cerr << "prompt " << pm().NoCoinPromptPanel->activeSelf() << " gold " << pm().Gold << "\n";
    for (auto& l : Log::lines()) std::cerr << "LOG " << l << "\n";
}
