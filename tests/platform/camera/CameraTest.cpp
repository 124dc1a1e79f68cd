// The camera's projection: entries by row and column, an explicit matrix kept until reset, the
// aspect from the screen, and which camera is the main one.
#include "tests/platform/core/RuntimeFixture.h"

#include "platform/camera/Camera.h"
#include "platform/ui/Screen.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {
// Each test adds cameras to objects in the fixture's runtime, changes a field, a matrix entry or
// the screen, and reads back the matrix, the aspect or the main camera. The expected aspects rest
// on a 1280 by 720 screen, which is shared global state. Matrices are compared entry by entry,
// with glm's column-first indexing kept apart from the camera's row-first calls.
class CameraTest : public RuntimeTest {
public:
    void TearDown() override {
        // The screen size is static and outlives the test: left at 720 by 1280, it would break
        // later tests that expect 1280 by 720.
        Screen::reset();
        RuntimeTest::TearDown();
    }
    // With the default tag the camera is a candidate for Camera::main(); pass another tag to keep
    // it out.
    Camera& addCamera(const std::string& name, const std::string& tag = "MainCamera") {
        Ref<SceneObject> o = rt_->createObject(name);
        o->setTag(tag);
        return o->add<Camera>();
    }
};

void expectSameMatrix(const glm::mat4& a, const glm::mat4& b) {
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
            EXPECT_FLOAT_EQ(a[c][r], b[c][r]) << "row " << r << " column " << c;
}
} // namespace

TEST_F(CameraTest, EntriesAreAddressedByRowThenColumn) {
    Camera& cam = addCamera("Cam");
    cam.setProjection(0, 2, 5.0f);
    // glm keeps columns: row 0, column 2 is m[2][0]. Getting this backwards writes P[2][0], which
    // moves the depth row instead of shearing the image.
    EXPECT_FLOAT_EQ(cam.projectionMatrix()[2][0], 5.0f);
    EXPECT_FLOAT_EQ(cam.projection(0, 2), 5.0f);
    EXPECT_FLOAT_EQ(cam.projection(2, 0), 0.0f);
    // Rows and columns run from 0 to 3, so 4 is the first index past the end.
    EXPECT_THROW(cam.setProjection(4, 0, 1.0f), std::out_of_range);
    EXPECT_THROW((void)cam.projection(0, -1), std::out_of_range);
}

TEST_F(CameraTest, ObliqueEntriesReplaceAndLeaveTheRestAlone) {
    struct Case {
        float horiz, vert;
    };
    for (Case k : {Case{0, 0}, Case{5, 5}, Case{-0.3f, 0.7f}}) {
        Camera& cam = addCamera("Cam" + std::to_string(k.horiz));
        // Read before any entry is written, so it is the matrix derived from the camera's own
        // fields.
        const glm::mat4 symmetric = cam.projectionMatrix();
        for (int pass = 0; pass < 2; ++pass) { // applying twice must give the same matrix
            // A version that added to the entry would hold 10 after the second pass of the {5, 5}
            // case, not 5.
            cam.setProjection(0, 2, k.horiz);
            cam.setProjection(1, 2, k.vert);
        }
        glm::mat4 expected = symmetric;
        expected[2][0] = k.horiz;
        expected[2][1] = k.vert;
        SCOPED_TRACE(k.horiz);
        expectSameMatrix(cam.projectionMatrix(), expected);
        // A symmetric perspective already has 0 in both entries, so writing zeros must give back
        // the starting matrix.
        if (k.horiz == 0 && k.vert == 0) expectSameMatrix(cam.projectionMatrix(), symmetric);
    }
}

TEST_F(CameraTest, ExplicitProjectionStaysUntilReset) {
    Camera& cam = addCamera("Cam");
    cam.setProjection(0, 2, 5.0f);
    const glm::mat4 written = cam.projectionMatrix();
    // The new angle is stored but must not show in the matrix yet; the reset below is what brings
    // it in.
    cam.fieldOfView = 80.0f;
    expectSameMatrix(cam.projectionMatrix(), written);
    EXPECT_TRUE(cam.hasExplicitProjection());

    cam.ResetProjectionMatrix();
    EXPECT_FALSE(cam.hasExplicitProjection());
    expectSameMatrix(cam.projectionMatrix(),
                     glm::perspective(glm::radians(80.0f), 1280.0f / 720.0f, 0.3f, 1000.0f));
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
    Camera& cam = addCamera("Cam");
    EXPECT_FLOAT_EQ(cam.aspect(), 1280.0f / 720.0f);
    // This entry is 1 / (aspect * tan(fov / 2)). The aspect falls from about 1.78 to 0.5625, so
    // the entry grows about 3.16 times.
    const float wide = cam.projection(0, 0);
    Screen::setSize(720, 1280);
    EXPECT_FLOAT_EQ(cam.aspect(), 720.0f / 1280.0f);
    EXPECT_GT(cam.projection(0, 0), wide); // a narrower screen magnifies x
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    addCamera("Minimap", "miniMapCamera");
    Camera& off = addCamera("Off");
    off.setEnabled(false);
    Camera& hidden = addCamera("Hidden");
    hidden.object().setActive(false);
    Camera& live = addCamera("Live");
    // The four before it in scene order drop out for different reasons: the tag, the disabled
    // component and the inactive object. Only Live passes all three checks.
    EXPECT_EQ(Camera::main(), &live);
    off.setEnabled(true);
    // Off was created before Live, so it takes over as soon as it is enabled.
    EXPECT_EQ(Camera::main(), &off);
}

TEST_F(CameraTest, ViewLooksAlongTheObjectsForward) {
    Camera& cam = addCamera("Cam");
    cam.object().setPosition({0, 0, 0});
    cam.object().setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0))); // forward is +x
    const glm::vec4 ahead = cam.viewMatrix() * glm::vec4(10, 0, 0, 1);
    EXPECT_NEAR(ahead.z, -10.0f, 1e-4f); // eye space looks down -z
    // The object's own right must land on positive eye x, which catches a view that mirrors the
    // image.
    const glm::vec4 right = cam.viewMatrix() * glm::vec4(cam.object().right() * 3.0f, 1.0f);
    EXPECT_NEAR(right.x, 3.0f, 1e-4f);
}
