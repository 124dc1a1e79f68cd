// The truck's tuning as a table: each row drives the real truck (and trailer) prefab through the
// real frame loop on flat ground and measures one figure against the bound the game needs.
#include "DriveHelpers.h"

#include <cmath>
#include <limits>

namespace {

// Stands for a speed or a stop not reached in time. It fails any Below bound, since infinity is
// not less than 15.
constexpr double kNever = std::numeric_limits<double>::infinity();

// Exactly compares doubles without tolerance, which suits the rows using it because they measure
// whole numbers: a rounded speed, wheel enters and contacts.
struct Bound {
    enum class Kind { Below, Exactly, Above } kind;
    double value;
};

// Each run builds its own world through the fixture it is given and returns one figure. It may
// also record expectations of its own, so a row can fail even when the figure meets its bound.
struct DrivingCase {
    const char* name;
    const char* measures;
    std::function<double(PhysicsTest&)> run;
    Bound bound;
};

VehicleController& controllerOf(SceneObject& o) {
    return *o.get<VehicleController>();
}

// A negative result from runUntil means the speed was not reached within 40 s. The time counts
// from this call, so settling beforehand is left out.
double secondsTo(PhysicsTest& t, VehicleController& v, float kmh) {
    double s = t.runUntil([&] { return v.speed >= kmh; }, 40.0);
    return s < 0 ? kNever : s;
}

// Full gas from a standstill to 50 km/h; the trucks first settle on their suspension.
double secondsTo50(PhysicsTest& t, const char* prefab) {
    // The trailer row calls this twice within one test, so each call loads the scene again and
    // spawns its own truck.
    t.loadScene("flat_ground");
    VehicleController& v = controllerOf(t.spawn(prefab, {0, 0.55f, 0}));
    t.runSeconds(2.0);
    v.gasInput = 1.0f;
    return secondsTo(t, v, 50.0f);
}

// Times only the braking: the clock starts when the brake goes on at 50 km/h or slightly above,
// and stops once the speed rounds to 0, which happens at 0.5 km/h.
double secondsToStopFrom50(PhysicsTest& t, const char* prefab) {
    t.loadScene("flat_ground");
    VehicleController& v = controllerOf(t.spawn(prefab, {0, 0.55f, 0}));
    t.runSeconds(2.0);
    v.gasInput = 1.0f;
    // A truck that never gets up to speed has no stopping time, so it also reports kNever and
    // fails the bound.
    if (secondsTo(t, v, 50.0f) == kNever) return kNever;
    v.gasInput = 0.0f;
    v.brakeInput = 1.0f;
    const double s = t.runUntil([&] { return std::lrint(v.speed) == 0; }, 20.0);
    return s < 0 ? kNever : s;
}

// The first 3 s let the suspension settle and do not count. The position check catches creeping
// that rounding hides: 0.4 km/h reads as 0 but covers about 0.55 m in the 5 s.
double roundedSpeedAfterStanding(PhysicsTest& t) {
    t.loadScene("flat_ground");
    SceneObject& truck = t.spawn("TestRig", {0, 0.55f, 0});
    t.runSeconds(3.0);
    const glm::vec3 settled = truck.position();
    t.runSeconds(5.0);
    EXPECT_LT(glm::length(truck.position() - settled), 0.02f) << "the truck crept while standing";
    return static_cast<double>(std::labs(roundedKmh(controllerOf(truck))));
}

// Drives onto an 8 m square job-board volume, stops on it and counts the wheels it saw enter.
double wheelsSeenByJobBoard(PhysicsTest& t) {
    t.loadScene("flat_ground");
    // The volume reaches from z = 21 to z = 29, and the final true gives it the probe whose log is
    // counted below.
    SceneObject& board = t.addBox("JobBoard", {0, 1.5f, 25.0f}, {8, 3, 8}, true);
    SceneObject& truck = t.spawn("TestTruck", {0, 0.55f, 0});
    VehicleController& v = controllerOf(truck);
    t.runSeconds(1.0);
    // The truck's wheels straddle 0.35 m ahead of its origin.
    const float stopAt = board.position().z - 0.35f;
    // The condition also drives. With stopAt at 24.65, the truck gets half gas below 12 km/h until
    // 6 m remain, coasts, then brakes over the last 1.5 m. The brake lets go at 0.5 km/h, which
    // already rounds to 0 and ends the run.
    t.runUntil(
        [&] {
            const float togo = stopAt - truck.position().z;
            v.gasInput = togo > 6.0f && v.speed < 12.0f ? 0.5f : 0.0f;
            v.brakeInput = togo < 1.5f && v.speed > 0.5f ? 1.0f : 0.0f;
            return togo < 1.5f && std::lrint(v.speed) == 0;
        },
        30.0);
    v.brakeInput = 0.0f;
    // Two more seconds with no input give a rolling truck time to show itself through its speed or
    // an exit.
    t.runSeconds(2.0);
    EXPECT_EQ(std::lrint(v.speed), 0);
    // Without exits, no wheel can have left and entered again, so four enters mean four different
    // wheels.
    EXPECT_EQ(PhysicsProbe::count("exit", "JobBoard"), 0);
    EXPECT_EQ(PhysicsProbe::count("enter", "JobBoard", "mainTruck"), 1);
    return PhysicsProbe::count("enter", "JobBoard", "WheelObj");
}

// A right-angle turn of 25 m radius at 30 km/h: the largest hitch angle on the way.
double largestHitchAngleThroughTurn(PhysicsTest& t) {
    t.loadScene("flat_ground");
    SceneObject& rig = t.spawn("TestRig", {0, 0.55f, 0});
    VehicleController& v = controllerOf(rig);
    const Trailer& trailer = *rig.findChild("Trailer")->get<Trailer>();
    // The arc is about 39 m long, making the line roughly 199 m, or some 24 s at 30 km/h, well
    // within the 90 s limit.
    CentreLine line({0, 0, 0});
    line.straight(80).turn(25, 90).straight(80);
    LineDriver driver(line, 30.0f);
    float largest = 0.0f;
    t.runUntil(
        [&] {
            // The inputs are renewed on each check, and the angle is taken without its sign so
            // that a swing to either side counts.
            driver.drive(v);
            largest = std::max(largest, std::fabs(trailer.hitchAngle()));
            return driver.finished();
        },
        90.0);
    EXPECT_TRUE(driver.finished()) << "the rig did not get round the turn";
    // A rig that never turned would also stay under the row's upper bound, so the final heading
    // and a minimum swing are checked too.
    EXPECT_NEAR(yawBetween(glm::vec3(0, 0, 1), rig.forward()), 90.0f, 10.0f);
    EXPECT_GT(largest, 5.0f) << "the trailer never turned at all";
    return largest;
}

// Two kilometres of straights and curves laid as separate road segments, driven at 60 km/h.
double contactsOverTwoKilometres(PhysicsTest& t) {
    CentreLine line({0, 0, 0});
    // The straights add up to 1600 m and the arcs to about 581 m, so a finished drive has room
    // above the 2000 m asked for below.
    line.straight(500).turn(150, 90).straight(400).turn(120, -90).straight(300).turn(200, -45).straight(400);
    layRoad(*t.rt_, line, 12.0f);
    SceneObject& rig = t.spawn("TestRig", {0, 0.55f, 16.0f});
    VehicleController& v = controllerOf(rig);
    LineDriver driver(line, 60.0f);
    float travelled = 0.0f, worstOffset = 0.0f;
    glm::vec3 last = rig.position();
    t.runUntil(
        [&] {
            driver.drive(v);
            // Summing the movement between checks measures the path along the bends, where the
            // distance from start to end would come out shorter.
            travelled += glm::length(rig.position() - last);
            last = rig.position();
            worstOffset = std::max(worstOffset, std::fabs(driver.lateralError()));
            return driver.finished();
        },
        400.0);
    EXPECT_GE(travelled, 2000.0f);
    EXPECT_LT(worstOffset, 4.0f) << "the rig left its lane";
    EXPECT_GT(rig.position().y, 0.2f) << "the rig fell off the road";
    // This is the world's running total with no earlier reading subtracted, so a contact while the
    // rig settles after spawning counts as well.
    return static_cast<double>(t.world().contactStartsTotal());
}

const DrivingCase kCases[] = {
    {"StandsStillWithNoInput",
     "rounded km/h after standing 5 s",
     roundedSpeedAfterStanding,
     {Bound::Kind::Exactly, 0}},
    {"FullGasReaches50",
     "seconds to 50 km/h",
     [](PhysicsTest& t) { return secondsTo50(t, "TestTruck"); },
     {Bound::Kind::Below, 15}},
    {"LoadedTrailerReaches50Later",
     "seconds later than the truck alone",
     [](PhysicsTest& t) {
         // The result is a difference: 9 s alone and 12 s with the trailer would give 3, above the
         // bound of 1.
         const double alone = secondsTo50(t, "TestTruck");
         return secondsTo50(t, "TestRig") - alone;
     },
     {Bound::Kind::Above, 1.0}},
    {"FullBrakeStopsFrom50",
     "seconds to stop",
     [](PhysicsTest& t) { return secondsToStopFrom50(t, "TestTruck"); },
     {Bound::Kind::Below, 6}},
    {"FullBrakeStopsFrom50WithTrailer",
     "seconds to stop",
     [](PhysicsTest& t) { return secondsToStopFrom50(t, "TestRig"); },
     {Bound::Kind::Below, 6}},
    {"StoppedOnJobBoardHasAllWheelsInside", "wheel enters", wheelsSeenByJobBoard, {Bound::Kind::Exactly, 4}},
    {"TrailerFollowsRightAngleAt30",
     "largest hitch angle, degrees",
     largestHitchAngleThroughTurn,
     {Bound::Kind::Below, 60}},
    {"TwoKilometresOfRoadWithoutContact",
     "collision contacts",
     contactsOverTwoKilometres,
     {Bound::Kind::Exactly, 0}},
};

void PrintTo(const DrivingCase& c, std::ostream* os) {
    *os << c.name;
}

class VehicleDriving : public PhysicsTest, public ::testing::WithParamInterface<DrivingCase> {};

TEST_P(VehicleDriving, MeetsItsBound) {
    const DrivingCase& c = GetParam();
    const double measured = c.run(*this);
    // The trace is set after the run, so it labels the bound's failure but not those recorded
    // inside the run.
    SCOPED_TRACE(std::string(c.measures) + " = " + std::to_string(measured));
    switch (c.bound.kind) {
    case Bound::Kind::Below:
        EXPECT_LT(measured, c.bound.value);
        break;
    case Bound::Kind::Exactly:
        EXPECT_EQ(measured, c.bound.value);
        break;
    case Bound::Kind::Above:
        EXPECT_GT(measured, c.bound.value);
        break;
    }
    // HasFailure includes failures recorded by the helpers. Setting the environment variable to
    // any value prints the figures of passing rows too.
    if (::testing::Test::HasFailure() || std::getenv("HAULAGE_PRINT_TUNING"))
        std::printf("%-40s %s: %.3f\n", c.name, c.measures, measured);
}

INSTANTIATE_TEST_SUITE_P(VehicleTuning, VehicleDriving, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A replay: the same scene and the same inputs at a fixed frame time end in the same place, to
// the last bit, also after the scene was loaded again.
TEST_F(PhysicsTest, SameInputsGiveTheSameDrive) {
    // The pair holds copies, so the first result stays valid when the second drive loads the scene
    // again. It takes the truck's position and the trailer's rotation, so both bodies have a say
    // in the comparison.
    auto drive = [&] {
        loadScene("flat_ground");
        SceneObject& rig = spawn("TestRig", {0, 0.55f, 0});
        VehicleController& v = controllerOf(rig);
        runSeconds(1.0);
        v.gasInput = 1.0f;
        v.steerInput = 0.6f;
        runSeconds(6.0);
        v.brakeInput = 1.0f;
        runSeconds(1.0);
        return std::pair(rig.position(), rig.findChild("Trailer")->rotation());
    };
    const auto first = drive();
    const auto second = drive();
    EXPECT_EQ(first.first, second.first);
    EXPECT_EQ(first.second, second.second);
}

} // namespace
