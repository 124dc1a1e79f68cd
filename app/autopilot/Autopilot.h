// Plays the game by itself, as a player would: from the menu's city map into the drive, then job
// after job: the nearest job board, the first open job, the pickup, the drop point, the result
// page and continue. It acts only through the game's controls (taps on buttons, the truck's pedal
// and steering inputs) and reads the game to decide what to do next. Called once after every
// frame; it gives up with a reason when the game stops moving forward.
#pragma once
#include "app/autopilot/AutopilotReport.h"
#include "driving/PathFollower.h"
#include "app/autopilot/UiTap.h"
#include "platform/Ref.h"

#include <glm/vec3.hpp>
#include <optional>
#include <string>

class Runtime;
class SceneObject;
class VehicleController;
struct Missions;

struct AutopilotOptions {
    int jobs = 1;
    int mapPoint = 2;           // the city map's point to start from (2 is Millbrook, the map's default)
    double stuckSeconds = 60.0; // of play with nothing moving forward
    double resultSeconds = 3.0; // of game time on the result page: the pay is counted up by then
    DrivingStyle style;
    // The pickup hitches as the truck enters it and then holds the truck anyway: no need to stop.
    float pickupKmh = 20.0f;
    // Coach jobs: choose the coach in the showroom first, and let passengers board at the pickup.
    bool coach = false;
};

class Autopilot {
public:
    Autopilot(Runtime& runtime, AutopilotReport& report, AutopilotOptions options = {});

    void afterFrame();

    bool done() const { return step_ == Step::Done; }
    bool failed() const { return step_ == Step::Failed; }
    const std::string& failure() const { return failure_; }
    int jobsDone() const { return jobsDone_; }

private:
    enum class Step {
        Garage,      // tap Drive on the home page (coach jobs: the showroom first)
        Showroom,    // coach jobs: tap Next until the coach is chosen, then Back to the menu
        CityMap,     // tap the start city's point, then Start driving
        EnterDrive,  // wait for the truck to be ours
        ToBoard,     // drive onto the nearest job board and stand there
        ChooseJob,   // tap the first open job
        Accept,      // tap accept
        ToPickup,    // drive into the pickup point until the trailer is hitched
        ToDrop,      // drive onto the drop point and stand there
        Result,      // let the result page count up, then read it
        AfterResult, // tap continue until the page goes
        Done,
        Failed,
    };

    void go(Step next, const std::string& what = {});
    void fail(const std::string& reason);
    void progressed() { lastProgress_ = nowPlay(); }
    static double nowPlay();
    bool checkGameFaults();
    bool tapPath(const std::string& path);
    bool tapObject(const SceneObject& button);

    void garage();
    void showroom();
    bool coachChosen() const;
    bool boardingStarted() const;
    int seatedPassengers() const;
    void cityMap();
    void enterDrive();
    void toBoard();
    void chooseJob();
    void accept();
    void toPickup();
    void toDrop();
    void result();
    void afterResult();

    VehicleController* truck() const;
    bool truckFree() const; // ours to drive: controllable, engine on, not frozen
    bool planLeg(const std::string& name, glm::vec3 target, float endKmh = 0.0f);
    void drive();
    void stopTruck();
    std::string cityName(int city) const;
    JobReport readResult() const;

    Runtime& rt_;
    AutopilotReport& report_;
    AutopilotOptions options_;
    Step step_ = Step::Garage;
    std::string failure_;
    std::string waiting_; // what the current step waits for, for the message if it never comes
    bool cityChosen_ = false;
    bool coachReady_ = false; // the coach is the chosen vehicle
    UiTap tap_;
    double lastTap_ = -1e9;
    double lastProgress_ = 0.0;
    double stepStarted_ = 0.0;

    // The leg being driven.
    std::string legName_;
    PathFollower follower_;
    float bestRemaining_ = 0.0f;
    double lastReport_ = -1e9;
    Ref<SceneObject> board_;

    // The job in hand.
    int jobsDone_ = 0;
    int jobCity_ = 0, jobIndex_ = -1;
    int seated_ = 0; // passengers seated so far at the pickup
    JobReport job_;
    double resultSince_ = 0.0;
};
