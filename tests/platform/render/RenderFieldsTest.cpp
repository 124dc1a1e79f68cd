// The drawing components' designer fields: good values load, bad ones stop the load with a message
// that names the file, the object, the component and the field, and a script cannot set them either.
#include "tests/platform/core/RuntimeFixture.h"

#include "platform/render/Environment.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RoadRenderer.h"

#include <glm/gtc/quaternion.hpp>

namespace {

// One row of the table of bad values. `value` is pasted into the scene as raw JSON, so a string
// value must carry its own escaped quotes, and `mustMention` is a piece of text the error has to
// contain. `name` serves as both the test's suffix and the scene's file name, so it must be
// unique.
struct BadField {
    const char* name;
    const char* component;
    const char* field;
    const char* value; // JSON
    const char* mustMention;
};

// GoogleTest prints a failing case's parameter through this; without it the struct would show up
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const BadField& c) {
    return os << c.name;
}

// `RuntimeTest` is already a complete fixture, so the parameter comes from `WithParamInterface`
// rather than from `TestWithParam`, which would bring in a second `::testing::Test` base.
class RenderFieldsTest : public RuntimeTest, public ::testing::WithParamInterface<BadField> {
public:
    // The fixture names its file after the test, and a parameterised test's name holds a '/'.
    void loadCase(const std::string& json) {
        auto dir = std::filesystem::temp_directory_path() / "haulage-render-tests";
        std::filesystem::create_directories(dir);
        auto file = dir / (std::string(GetParam().name) + ".json");
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before `loadNow` reads it.
        std::ofstream(file) << json;
        rt_->loadNow(file);
    }
};

// `fields` is a whole JSON object, braces included. The component sits on a child so that an error
// has a real path to report, `Depot/Shed`, and not just a single name.
std::string sceneWith(const std::string& component, const std::string& fields) {
    return R"({"objects": [{"name": "Depot", "children": [{"name": "Shed", "components": [{"type": ")" +
           component + R"(", "fields": )" + fields + "}]}]}]}";
}

} // namespace

TEST_P(RenderFieldsTest, BadValueStopsTheLoadNamingWhereItIs) {
    const BadField& c = GetParam();
    // Stays empty if the load succeeds, which is how the assertion below tells silent acceptance
    // from a reported error. An exception of another type is not caught here and fails the test by
    // itself.
    std::string message;
    try {
        loadCase(sceneWith(c.component, std::string("{\"") + c.field + "\": " + c.value + "}"));
    } catch (const DataError& e) {
        message = e.what();
    }
    ASSERT_FALSE(message.empty()) << "loaded without complaint";
    // The field is looked for inside single quotes, so a word such as "size" elsewhere in the
    // message does not count. `EXPECT` rather than `ASSERT` lets one run list every missing part.
    for (const std::string& part : {std::string(".json"), std::string("Depot/Shed"), std::string(c.component),
                                   std::string("'") + c.field + "'", std::string(c.mustMention)})
        EXPECT_NE(message.find(part), std::string::npos) << "missing \"" << part << "\" in: " << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// The NegativeSize row, for example, loads `{"size": [2, -1, 2]}` and needs "negative" in the
// message. GoogleTest accepts only letters, digits and underscores in the generated names.
INSTANTIATE_TEST_SUITE_P(
    Render, RenderFieldsTest,
    ::testing::Values(BadField{"UnknownShape", "MeshRenderer", "shape", "\"cube\"", "\"cube\""},
                      BadField{"ShapeNotAString", "MeshRenderer", "shape", "3", "string"},
                      BadField{"NegativeSize", "MeshRenderer", "size", "[2, -1, 2]", "negative"},
                      BadField{"SizeOfTwo", "MeshRenderer", "size", "[2, 1]", "3 numbers"},
                      BadField{"ColourIn255s", "MeshRenderer", "colour", "[255, 128, 0, 1]", "0 to 1"},
                      BadField{"MissingPicture", "MeshRenderer", "texture", "\"no/such/picture.png\"",
                               "no/such/picture.png"},
                      BadField{"ZeroRoadWidth", "RoadRenderer", "width", "0", "more than 0"},
                      BadField{"MarkingAlphaAboveOne", "RoadRenderer", "markingColour", "[1, 1, 1, 2]", "alpha"},
                      BadField{"SkyIn255s", "Environment", "skyColour", "[135, 206, 235]", "red"},
                      BadField{"NegativeSun", "Environment", "sunIntensity", "-1", "negative"},
                      BadField{"NoShadowDistance", "Environment", "shadowDistance", "0", "more than 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RuntimeTest, DrawingFieldsLoadAsWritten) {
    loadJson(R"({"objects": [
      {"name": "Sky", "components": [{"type": "Environment", "fields": {
        "skyColour": [0.5, 0.7, 0.9], "sunIntensity": 1.5, "fogStart": 100, "fogEnd": 300}}]},
      {"name": "Tank", "components": [{"type": "MeshRenderer", "fields": {
        "shape": "cylinder", "size": [2, 6, 2], "colour": [0.9, 0.9, 0.95, 1], "emissive": true,
        "castShadow": false, "offset": [0, 3, 0]}}]},
      {"name": "Pad", "components": [{"type": "MeshRenderer", "fields": {
        "shape": "plane", "size": [10, 0, 6], "colour": [1, 0.8, 0, 0.4]}}]}]})");
    const MeshRenderer& tank = *obj("Tank").get<MeshRenderer>();
    EXPECT_EQ(tank.shapeKind(), MeshShape::Cylinder);
    EXPECT_EQ(tank.size, glm::vec3(2, 6, 2));
    // The designer's field is called `offset` in the JSON, but it lands in the member `center`.
    EXPECT_EQ(tank.center, glm::vec3(0, 3, 0));
    EXPECT_TRUE(tank.emissive);
    EXPECT_FALSE(tank.castShadow);
    // Transparency follows the colour's alpha: 1 here, 0.4 for the pad below.
    EXPECT_FALSE(tank.transparent());
    const MeshRenderer& pad = *obj("Pad").get<MeshRenderer>();
    EXPECT_EQ(pad.shapeKind(), MeshShape::Plane);
    EXPECT_TRUE(pad.transparent());
    const Environment& env = *obj("Sky").get<Environment>();
    EXPECT_FLOAT_EQ(env.sunIntensity, 1.5f);
    // With fog from 100 to 300, a distance of 50 is before the start and gives 0, 200 gives (200 -
    // 100) / (300 - 100) = 0.5, and 1000 is past the end and is held at 1.
    EXPECT_FLOAT_EQ(env.fogAmount(50), 0.0f);
    EXPECT_FLOAT_EQ(env.fogAmount(200), 0.5f);
    EXPECT_FLOAT_EQ(env.fogAmount(1000), 1.0f);
}

TEST_F(RuntimeTest, ScriptCannotSetABadDrawingValueAndTheOldOneStays) {
    loadJson(sceneWith("MeshRenderer", R"({"shape": "sphere", "size": [1, 2, 3]})"));
    MeshRenderer& m = *obj("Depot/Shed").get<MeshRenderer>();
    const ComponentTypeInfo& type = *componentTypeOf<MeshRenderer>();
    const FieldInfo& size = *type.field("size");
    // Goes through the field's type information with the member's address, not a plain assignment,
    // since that setter is what does the checking. There is no file to name here, so the error is
    // `std::invalid_argument` and not `DataError`.
    EXPECT_THROW(size.type->set(size.address(&m), Value(glm::vec3(1, -2, 3))), std::invalid_argument);
    EXPECT_EQ(m.size, glm::vec3(1, 2, 3));
    const FieldInfo& shape = *type.field("shape");
    EXPECT_THROW(shape.type->set(shape.address(&m), Value(std::string("pyramid"))), std::invalid_argument);
    EXPECT_EQ(m.shapeKind(), MeshShape::Sphere);
    // A valid name through the same setter shows that the refusals above were about the values,
    // and that `shapeKind()` follows a change made after loading.
    shape.type->set(shape.address(&m), Value(std::string("capsule")));
    EXPECT_EQ(m.shapeKind(), MeshShape::Capsule);
}

TEST_F(RuntimeTest, SunShinesAlongItsObjectsForwardAxis) {
    Ref<SceneObject> sun = rt_->createObject("Sun");
    // Turned 90 degrees down about x: forward (+z) now points straight down.
    sun->setRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    const Environment& env = sun->add<Environment>();
    // This is the way the light travels, not the way towards the sun: the rotation takes (0, 0, 1)
    // to (0, -sin 90°, cos 90°) = (0, -1, 0). Float rounding leaves tiny remainders, hence the
    // tolerance.
    const glm::vec3 d = env.sunDirection();
    EXPECT_NEAR(d.x, 0.0f, 1e-5f);
    EXPECT_NEAR(d.y, -1.0f, 1e-5f);
    EXPECT_NEAR(d.z, 0.0f, 1e-5f);
}
