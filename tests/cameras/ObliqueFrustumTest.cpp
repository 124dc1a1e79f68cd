// The lens shift: two entries of the main camera's projection are replaced, never added to, so the
// shift is the same however often it is applied, and no other entry moves.
#include "cameras/CameraObliqueFrustum.h"
#include "tests/cameras/ShowcaseFixture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

// Each test puts a CameraObliqueFrustum on an object of its own, apart from the rig, and reads the
// result back from the rig's camera. The component reaches that camera through the main camera
// tag, and applies its shift when the first frame starts it, on every frame if LateUpCall is set,
// or on a direct SetObliqueness call. Results are compared with an unshifted perspective matrix
// built here by glm.
class ObliqueFrustumTest : public ShowcaseFixture, public ::testing::Test {
protected:
    void SetUp() override {
        makeRuntime();
        camera_ = addRig().get<Camera>()->self<Camera>();
    }
    void TearDown() override { dropRuntime(); }

    // The values are set before any frame has run, so the component's start already sees them; a
    // test must call frames() before it expects a shift.
    CameraObliqueFrustum& add(bool lateUpCall = false, float h = 5.0f, float v = 5.0f) {
        CameraObliqueFrustum& f = rt->createObject("Lens")->add<CameraObliqueFrustum>();
        f.LateUpCall = lateUpCall;
        f.horizOblValue = h;
        f.vertOblValue = v;
        return f;
    }
    glm::mat4 projection() const { return camera_->projectionMatrix(); }
    // A symmetric perspective holds zero in rows 0 and 1 of column 2, the two entries the shift
    // replaces, so a shift of 0, 0 must reproduce this matrix.
    static glm::mat4 symmetric() {
        return glm::perspective(glm::radians(60.0f), 1280.0f / 720.0f, 0.3f, 1000.0f);
    }
    // Every entry but row 0 and row 1 of column 2 agrees.
    static void expectOthersEqual(const glm::mat4& a, const glm::mat4& b) {
        // glm indexes its matrices column first, so a[col][row] here is the entry that
        // camera_->projection(row, col) reads.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                if (!(col == 2 && row < 2)) {
                    EXPECT_FLOAT_EQ(a[col][row], b[col][row]) << row << "," << col;
                }
    }

    Ref<Camera> camera_;
};

struct ShiftCase {
    float horiz, vert;
};
class ShiftTest : public ObliqueFrustumTest, public ::testing::WithParamInterface<ShiftCase> {};

TEST_P(ShiftTest, ReplacesRowZeroAndRowOneOfColumnTwoOnly) {
    const ShiftCase c = GetParam();
    // Starting with zeros keeps the start's own shift out of the way, so the values checked come
    // from the direct call.
    CameraObliqueFrustum& f = add(false, 0.0f, 0.0f);
    frames(1);
    f.SetObliqueness(c.horiz, c.vert);
    const glm::mat4 once = projection();
    EXPECT_FLOAT_EQ(camera_->projection(0, 2), c.horiz);
    EXPECT_FLOAT_EQ(camera_->projection(1, 2), c.vert);
    expectOthersEqual(once, symmetric());
    // Were the shift added, a second call with 5 would leave 10 in the entry; replacing it keeps
    // 5.
    f.SetObliqueness(c.horiz, c.vert);
    EXPECT_EQ(projection(), once);
}

INSTANTIATE_TEST_SUITE_P(Values, ShiftTest,
                         ::testing::Values(ShiftCase{5.0f, 5.0f}, ShiftCase{0.25f, -0.5f},
                                           ShiftCase{-1.0f, 0.0f}));

TEST_F(ObliqueFrustumTest, NoShiftLeavesASymmetricProjectionAsItWas) {
    add(false, 0.0f, 0.0f);
    frames(1);
    const glm::mat4 p = projection(), want = symmetric();
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            EXPECT_FLOAT_EQ(p[col][row], want[col][row]) << row << "," << col;
}

TEST_F(ObliqueFrustumTest, AppliedAtStartAndEveryFrameOnlyWhenAsked) {
    add(false, 0.5f, 0.25f);
    frames(1);
    EXPECT_FLOAT_EQ(camera_->projection(0, 2), 0.5f);
    // The reset drops the shift applied at start, so a value other than 0 after the next frames
    // would mean it was applied again.
    camera_->ResetProjectionMatrix();
    frames(3);
    EXPECT_FLOAT_EQ(camera_->projection(0, 2), 0.0f); // once was all it was asked for

    // The first component stays in the scene but has already applied its one shift, so it doesn't
    // compete with this one.
    CameraObliqueFrustum& every = add(true, -0.5f, 0.75f);
    frames(1);
    const glm::mat4 first = projection();
    EXPECT_FLOAT_EQ(camera_->projection(1, 2), 0.75f);
    camera_->ResetProjectionMatrix();
    frames(1);
    EXPECT_EQ(projection(), first);
    frames(20);
    EXPECT_EQ(projection(), first); // re-applied every frame, stable
    every.LateUpCall = false;
}

TEST_F(ObliqueFrustumTest, TheDebugLineNamesBothValues) {
    CameraObliqueFrustum& f = add(false, 5.0f, 5.0f);
    f.DebugCheck = true;
    frames(1);
    EXPECT_TRUE(Log::contains("horizObl = 5 vertObl = 5"));
    f.SetObliqueness(0.25f, -1.5f);
    EXPECT_TRUE(Log::contains("horizObl = 0.25 vertObl = -1.5"));
}

TEST_F(ObliqueFrustumTest, WithoutAMainCameraNothingHappens) {
    // The tag goes before the component starts, so its lookup finds no main camera; camera_ still
    // refers to the untagged one for the check.
    lens->setTag("Untagged");
    CameraObliqueFrustum& f = add();
    frames(2);
    f.SetObliqueness(1.0f, 1.0f);
    EXPECT_FALSE(camera_->hasExplicitProjection());
}

} // namespace
