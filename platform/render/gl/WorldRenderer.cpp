// [SECTION] index
//  - per-frame data: instances and draw items, kept between frames
//  - GL objects of a renderer: shapes, instance buffer, shadow map, roads, guide lines, views
//  - collecting what a view sees
//  - the passes: shadow map, opaque, transparent and guide lines
#include "platform/render/gl/WorldRenderer.h"

#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/SceneLibrary.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Frustum.h"
#include "platform/camera/VisibilitySystem.h"
#include "platform/render/Environment.h"
#include "platform/render/GuideLine.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PrimitiveGeometry.h"
#include "platform/render/RoadRenderer.h"
#include "platform/render/gl/Gl.h"
#include "platform/render/gl/RenderTextures.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/WorldShaders.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace ws = world_shaders;

namespace {

// [SECTION] per-frame data

struct Instance {
    // Rotation and translation only; the extents travel in size, so the matrix holds no scale.
    glm::mat4 model;
    glm::vec4 size;   // w: 1 for a capsule
    glm::vec4 colour;
    glm::vec4 flags;  // x: emissive
};
// A mat4 of 16 floats and three vec4 make 28 floats, 112 bytes. The structs are copied to the GPU
// as raw memory with sizeof(Instance) as the stride, so a new field needs its own slot in
// setInstanceLayout as well as a new count here.
static_assert(sizeof(Instance) == 28 * sizeof(float));

// One shape to draw: sorted by key (shape, then texture) for the opaque pass, far to near for the
// transparent one.
struct DrawItem {
    // The shape fills the upper 32 bits and the texture name the lower ones: shape 2 with texture
    // 7 gives 2 * 4294967296 + 7 = 8589934599. Equal keys thus mean the same shape and the same
    // texture, which is what lets drawItems merge neighbours.
    uint64_t key = 0;
    // Distance from the eye to the centre of the box, filled in for transparent items; the others
    // keep 0 and sort by key.
    float depth = 0.0f;
    // Index into Impl::instances, good until the next collect clears that list. A caster and an
    // opaque item made from one mesh share the same index.
    uint32_t instance = 0;
    GLuint texture = 0;
    MeshShape shape = MeshShape::Box;
};

// Three of these make a triangle; guide lines are drawn without an index buffer.
struct LineVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec4 colour;
};

// buildShapes casts 0 to 4 to MeshShape, and drawItems uses a shape's value as an array index. The
// enum's values have to stay within that range, so a new shape raises this count too.
constexpr int kShapeCount = 5;
constexpr int kShadowMapSize = 2048;
constexpr size_t kMinInstances = 1024;
constexpr size_t kMinLineVertices = 4096;

// Plain GL names with no destructor, so copying is harmless and the renderer deletes them by hand
// in ~Impl.
struct ShapeBuffers {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};

struct RoadBuffers {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLsizei indexCount = 0;
};

// A view drawn into its own texture. The depth is a renderbuffer because it is used for testing
// alone and is not sampled. The names are freed by removeOffscreenView or, for views still listed,
// by ~Impl.
struct OffscreenView {
    int id = 0;
    Ref<Camera> camera;
    int width = 0, height = 0;
    GLuint fbo = 0, colour = 0, depth = 0;
};

// What a view is lit by: the scene's Environment, or a plain bright day when it has none.
struct Lighting {
    glm::vec3 sky{0.55f, 0.75f, 0.95f};
    glm::vec3 ambient{0.45f, 0.47f, 0.52f};
    glm::vec3 sunLight{1.0f, 0.96f, 0.88f};
    glm::vec3 sunDirection = glm::normalize(glm::vec3(-0.4f, -1.0f, -0.3f));
    glm::vec3 fogColour{0.75f, 0.83f, 0.92f};
    glm::vec2 fogRange{250.0f, 1200.0f};
    float shadowDistance = 80.0f;
    // Lets drawView choose what to clear with: the scene's sky when true, the camera's own clear
    // colour when false.
    bool fromScene = false;
};

} // namespace

// [SECTION] GL objects of a renderer

struct WorldRenderer::Impl {
    // Members are initialised in the order they are declared, and textures reads runtime, so
    // runtime has to stay above it. The two programs and the textures make GL calls as they are
    // built, so a context must be current before an Impl is created.
    Runtime& runtime;
    ShaderProgram lit{"world", ws::kVertex, ws::kLitFragment};
    ShaderProgram depthOnly{"shadow map", ws::kVertex, ws::kDepthFragment};
    struct LitUniforms {
        GLint viewProjection, lightViewProjection, shadowNormalOffset, texture, shadowMap, shadowOn, shadowTexel, sunDirection,
            sunLight, ambient, fogColour, fogRange, eye;
    } u{};
    GLint depthViewProjection = -1, depthNormalOffset = -1;

    std::array<ShapeBuffers, kShapeCount> shapes{};
    std::array<size_t, kShapeCount> shapeTriangles{};
    GLuint instanceVbo = 0;
    size_t instanceCapacity = 0;
    GLuint shadowFbo = 0, shadowTexture = 0;
    std::vector<RoadBuffers> roads;
    // The scene the roads and textures were last prepared for; ensureScene compares it with the
    // active one on each view.
    int roadsScene = -1;
    GLuint lineVao = 0, lineVbo = 0;
    size_t lineCapacity = 0;
    std::vector<OffscreenView> views;
    // Ids start at 1, which leaves 0 free to mean that there is no view.
    int nextViewId = 1;
    RenderTextures textures{runtime.library().dataRoot()};

    // Kept between frames so a frame only refills them.
    std::vector<Instance> instances;
    std::vector<DrawItem> opaque, transparent, casters;
    // Scratch copy of the instances in drawing order, refilled by uploadItems for each list drawn.
    std::vector<Instance> upload;
    std::vector<LineVertex> lineVertices;

    // Points into the owning WorldRenderer, which sets it right after construction. The draw
    // methods use it without a check, so nothing may be drawn from the constructor.
    RenderStats* stats = nullptr;

    explicit Impl(Runtime& rt);
    ~Impl();
    void buildShapes();
    void setInstanceLayout(GLuint vao, size_t firstInstance);
    void ensureInstanceCapacity(size_t count);
    void buildShadowMap();
    void ensureScene();
    void releaseRoads();
    Lighting lighting() const;

    void collect(const glm::vec3& eye, const Frustum& view, const Frustum* light);
    void uploadItems(const std::vector<DrawItem>& items);
    void drawItems(const std::vector<DrawItem>& items);
    void shadowPass(const glm::mat4& lightViewProjection);
    void drawRoads();
    void drawGuideLines();
    void setLitUniforms(const glm::mat4& viewProjection, const glm::mat4& lightViewProjection, bool shadows,
                        const Lighting& light, const glm::vec3& eye);
    glm::mat4 lightMatrix(const Camera& camera, const Lighting& light) const;
    void drawView(const Camera& camera, int width, int height, bool shadows);
};

// Looks up the uniforms once, then creates the GL objects that live as long as the renderer. Roads
// are left to ensureScene, as they belong to a scene, and offscreen views are added on request.
WorldRenderer::Impl::Impl(Runtime& rt) : runtime(rt) {
    u.viewProjection = lit.uniform("uViewProjection");
    u.lightViewProjection = lit.uniform("uLightViewProjection");
    u.shadowNormalOffset = lit.uniform("uShadowNormalOffset");
    u.texture = lit.uniform("uTexture");
    u.shadowMap = lit.uniform("uShadowMap");
    u.shadowOn = lit.uniform("uShadowOn");
    u.shadowTexel = lit.uniform("uShadowTexel");
    u.sunDirection = lit.uniform("uSunDirection");
    u.sunLight = lit.uniform("uSunLight");
    u.ambient = lit.uniform("uAmbient");
    u.fogColour = lit.uniform("uFogColour");
    u.fogRange = lit.uniform("uFogRange");
    u.eye = lit.uniform("uEye");
    depthViewProjection = depthOnly.uniform("uViewProjection");
    depthNormalOffset = depthOnly.uniform("uShadowNormalOffset");
    // glUniform1i writes to the program in use, so lit has to be bound first. The units are stored
    // in the program and never change: 0 for the picture, 1 for the shadow map.
    lit.use();
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadowMap, 1);

    // The buffer name must exist before buildShapes, which records it in each shape's VAO. Its
    // storage may follow later, because an attribute pointer refers to the buffer by name and not
    // to the memory behind it.
    glGenBuffers(1, &instanceVbo);
    buildShapes();
    ensureInstanceCapacity(kMinInstances);
    buildShadowMap();

    glGenVertexArrays(1, &lineVao);
    glGenBuffers(1, &lineVbo);
    glBindVertexArray(lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    lineCapacity = kMinLineVertices;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineCapacity * sizeof(LineVertex)), nullptr, GL_DYNAMIC_DRAW);
    // The slots for the model matrix, size, flags and texture coordinates stay disabled in this
    // VAO, so they take the constant values from setStaticMeshAttributes.
    glEnableVertexAttribArray(ws::kSlotPosition);
    glVertexAttribPointer(ws::kSlotPosition, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(ws::kSlotNormal);
    glVertexAttribPointer(ws::kSlotNormal, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, normal)));
    glEnableVertexAttribArray(ws::kSlotColour);
    glVertexAttribPointer(ws::kSlotColour, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex),
                          reinterpret_cast<void*>(offsetof(LineVertex, colour)));
    glBindVertexArray(0);
    lineVertices.reserve(lineCapacity);
    instances.reserve(kMinInstances);
    upload.reserve(kMinInstances);
    opaque.reserve(kMinInstances);
    transparent.reserve(kMinInstances / 4);
    casters.reserve(kMinInstances);
}

// The context must still be current here, and also just after, when the textures and the two
// shader programs are destroyed as members.
WorldRenderer::Impl::~Impl() {
    for (ShapeBuffers& s : shapes) {
        glDeleteVertexArrays(1, &s.vao);
        glDeleteBuffers(1, &s.vbo);
        glDeleteBuffers(1, &s.ebo);
    }
    releaseRoads();
    for (OffscreenView& v : views) {
        glDeleteFramebuffers(1, &v.fbo);
        glDeleteTextures(1, &v.colour);
        glDeleteRenderbuffers(1, &v.depth);
    }
    glDeleteVertexArrays(1, &lineVao);
    glDeleteBuffers(1, &lineVbo);
    glDeleteBuffers(1, &instanceVbo);
    glDeleteFramebuffers(1, &shadowFbo);
    glDeleteTextures(1, &shadowTexture);
}

// Gives each shape its own VAO, with geometry from buffers that never change and instance data
// from the one shared instance buffer. The index and triangle counts are kept because the meshes
// themselves are dropped after the upload.
void WorldRenderer::Impl::buildShapes() {
    for (int i = 0; i < kShapeCount; ++i) {
        const PrimitiveMesh mesh = buildPrimitive(static_cast<MeshShape>(i));
        ShapeBuffers& s = shapes[static_cast<size_t>(i)];
        glGenVertexArrays(1, &s.vao);
        glGenBuffers(1, &s.vbo);
        glGenBuffers(1, &s.ebo);
        glBindVertexArray(s.vao);
        glBindBuffer(GL_ARRAY_BUFFER, s.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(PrimitiveVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        // The element buffer binding is part of the VAO, so it has to be made while s.vao is
        // bound; drawItems then needs the VAO alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(ws::kSlotPosition);
        // Four floats per position here, where road and line vertices supply three and GL fills in
        // w as 1.
        glVertexAttribPointer(ws::kSlotPosition, 4, GL_FLOAT, GL_FALSE, sizeof(PrimitiveVertex),
                              reinterpret_cast<void*>(offsetof(PrimitiveVertex, position)));
        glEnableVertexAttribArray(ws::kSlotNormal);
        glVertexAttribPointer(ws::kSlotNormal, 3, GL_FLOAT, GL_FALSE, sizeof(PrimitiveVertex),
                              reinterpret_cast<void*>(offsetof(PrimitiveVertex, normal)));
        glEnableVertexAttribArray(ws::kSlotUv);
        glVertexAttribPointer(ws::kSlotUv, 2, GL_FLOAT, GL_FALSE, sizeof(PrimitiveVertex),
                              reinterpret_cast<void*>(offsetof(PrimitiveVertex, uv)));
        // Covers the four matrix columns, size, colour and flags in one sweep, so those slots must
        // be consecutive numbers from kSlotModel to kSlotFlags. A divisor of 1 moves them on once
        // per instance instead of once per vertex.
        for (unsigned slot = ws::kSlotModel; slot <= ws::kSlotFlags; ++slot) {
            glEnableVertexAttribArray(slot);
            glVertexAttribDivisor(slot, 1);
        }
        setInstanceLayout(s.vao, 0);
        s.indexCount = static_cast<GLsizei>(mesh.indices.size());
        shapeTriangles[static_cast<size_t>(i)] = mesh.triangleCount();
    }
    glBindVertexArray(0);
}

// Points the instance slots of a shape's VAO at the instance buffer from firstInstance on: GL 3.3
// has no base-instance draw, so each run of instances moves the pointers instead.
void WorldRenderer::Impl::setInstanceLayout(GLuint vao, size_t firstInstance) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const size_t base = firstInstance * sizeof(Instance);
    // A mat4 attribute takes four slots of one column each, so column c starts c * 16 bytes into
    // the matrix. For firstInstance 3 the base is 3 * 112 = 336, and column 2 begins at 336 + 32 =
    // 368 plus the offset of model.
    for (unsigned c = 0; c < 4; ++c)
        glVertexAttribPointer(ws::kSlotModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + offsetof(Instance, model) + c * sizeof(glm::vec4)));
    glVertexAttribPointer(ws::kSlotSize, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, size)));
    glVertexAttribPointer(ws::kSlotColour, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, colour)));
    glVertexAttribPointer(ws::kSlotFlags, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          reinterpret_cast<void*>(base + offsetof(Instance, flags)));
}

// Sized for the scene when it loads; grows (doubling) only if copies made during play outnumber
// the room left, so a frame does not allocate.
void WorldRenderer::Impl::ensureInstanceCapacity(size_t count) {
    if (count <= instanceCapacity) return;
    // Doubling from 1024, a count of 1500 gives 2048, while a count of 5000 is taken as it is. On
    // the first call the capacity is 0, so the count decides.
    instanceCapacity = std::max(count, instanceCapacity * 2);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // New storage discards what the buffer held, so growth has to come before the instances are
    // written, as in uploadItems.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    instances.reserve(instanceCapacity);
    upload.reserve(instanceCapacity);
    opaque.reserve(instanceCapacity);
    casters.reserve(instanceCapacity);
}

// Makes a depth texture and a framebuffer that writes to it. shadowPass fills it from the sun's
// side, and setLitUniforms binds it on unit 1 for the lit shader.
void WorldRenderer::Impl::buildShadowMap() {
    glGenTextures(1, &shadowTexture);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow sampler returns the result of testing a reference depth against
    // the stored one, not the depth itself. Together with linear filtering, neighbouring results
    // can be blended, which softens the edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
    // The framebuffer has no colour attachment, so drawing and reading colour are switched off; GL
    // 3.3 would otherwise count it as incomplete. Both settings belong to this framebuffer and do
    // not affect others.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::error("renderer: the shadow map's framebuffer is incomplete; the world is drawn without shadows");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves the list empty, so it can run again on a scene change and once more from the destructor.
void WorldRenderer::Impl::releaseRoads() {
    for (RoadBuffers& r : roads) {
        glDeleteVertexArrays(1, &r.vao);
        glDeleteBuffers(1, &r.vbo);
        glDeleteBuffers(1, &r.ebo);
    }
    roads.clear();
}

// Once per scene: the road ribbons go to the GPU, the instance buffer is sized for the scene's
// shapes, and pictures of the old scene are let go.
void WorldRenderer::Impl::ensureScene() {
    // Called for every view, but past this line only when the scene id has changed. The first call
    // gets through as long as the active id is not -1.
    if (runtime.activeSceneId() == roadsScene) return;
    roadsScene = runtime.activeSceneId();
    releaseRoads();
    // Cleared before collect runs, so the draw items of the new scene are built from handles
    // fetched after this point.
    textures.clear();
    size_t meshes = 0;
    runtime.forEachActive<MeshRenderer>([&](MeshRenderer&) { ++meshes; });
    // Twice the active meshes, but at least 1024: 700 meshes reserve 1400 places, 300 meshes still
    // 1024.
    ensureInstanceCapacity(std::max(kMinInstances, meshes * 2));
    runtime.forEachActive<RoadRenderer>([&](RoadRenderer& road) {
        if (!road.enabled()) return;
        // The ribbon is read once, here. What gets drawn is the road as it stood when its scene
        // was first shown, until another scene id comes along.
        const RibbonMesh mesh = road.ribbon();
        if (mesh.indices.empty()) return;
        RoadBuffers r;
        glGenVertexArrays(1, &r.vao);
        glGenBuffers(1, &r.vbo);
        glGenBuffers(1, &r.ebo);
        glBindVertexArray(r.vao);
        glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(RibbonVertex)),
                     mesh.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, r.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                     mesh.indices.data(), GL_STATIC_DRAW);
        // Position, normal and colour come from the ribbon's vertices. The instance slots remain
        // disabled, so drawRoads has to supply them as constants.
        glEnableVertexAttribArray(ws::kSlotPosition);
        glVertexAttribPointer(ws::kSlotPosition, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                              reinterpret_cast<void*>(offsetof(RibbonVertex, position)));
        glEnableVertexAttribArray(ws::kSlotNormal);
        glVertexAttribPointer(ws::kSlotNormal, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                              reinterpret_cast<void*>(offsetof(RibbonVertex, normal)));
        glEnableVertexAttribArray(ws::kSlotColour);
        glVertexAttribPointer(ws::kSlotColour, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex),
                              reinterpret_cast<void*>(offsetof(RibbonVertex, colour)));
        r.indexCount = static_cast<GLsizei>(mesh.indices.size());
        roads.push_back(r);
    });
    glBindVertexArray(0);
}

Lighting WorldRenderer::Impl::lighting() const {
    Lighting l;
    const Environment* env = nullptr;
    // The first enabled Environment met wins, and further ones are ignored. With none, the
    // defaults of Lighting are returned and fromScene stays false.
    runtime.forEachActive<Environment>([&](Environment& e) {
        if (!env && e.enabled()) env = &e;
    });
    if (!env) return l;
    l.fromScene = true;
    l.sky = env->skyColour;
    l.ambient = env->ambientColour;
    // Intensity is folded into the colour here, so the shader receives a single value for the sun.
    l.sunLight = env->sunColour * env->sunIntensity;
    l.sunDirection = env->sunDirection();
    l.fogColour = env->fogColour;
    l.fogRange = {env->fogStart, env->fogEnd};
    l.shadowDistance = env->shadowDistance;
    return l;
}

// [SECTION] collecting what a view sees

void WorldRenderer::Impl::collect(const glm::vec3& eye, const Frustum& view, const Frustum* light) {
    instances.clear();
    opaque.clear();
    transparent.clear();
    casters.clear();
    const VisibilitySystem* visibility = runtime.system<VisibilitySystem>();
    runtime.forEachActive<MeshRenderer>([&](MeshRenderer& m) {
        // Meshes are kept only when a VisibilitySystem exists and reports their object as seen;
        // without that system all three lists stay empty.
        if (!m.enabled() || !visibility || !visibility->seen(m.object())) return;
        const SceneObject& o = m.object();
        const glm::quat rotation = o.rotation();
        // The centre is an offset in the object's own space, so it is rotated before the position
        // is added. The box takes half extents: a size of (2, 4, 6) gives (1, 2, 3).
        OrientedBox box{o.position() + rotation * m.center, 0.5f * m.size, rotation};
        const bool inView = view.intersects(box);
        // Tested apart from the view, because an object outside the picture can still throw its
        // shadow into it. Transparent meshes cast none.
        const bool castsShadow = light && m.castShadow && !m.transparent() && light->intersects(box);
        if (!inView && !castsShadow) return;
        const MeshShape shape = m.shapeKind();
        Instance in;
        in.model = glm::translate(glm::mat4(1.0f), box.center) * glm::mat4_cast(rotation);
        in.size = glm::vec4(m.size, shape == MeshShape::Capsule ? 1.0f : 0.0f);
        in.colour = m.colour;
        in.flags = glm::vec4(m.emissive ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
        const uint32_t index = static_cast<uint32_t>(instances.size());
        instances.push_back(in);
        const GLuint texture = m.texture.empty() ? textures.white() : textures.get(m.texture, o);
        DrawItem item{(uint64_t{static_cast<uint32_t>(shape)} << 32) | texture, 0.0f, index, texture, shape};
        // Pushed before the view test, so a caster outside the picture is kept for the shadow map
        // and goes into no other list.
        if (castsShadow) casters.push_back(item);
        if (!inView) return;
        if (m.transparent()) {
            item.depth = glm::length(box.center - eye);
            transparent.push_back(item);
        } else {
            opaque.push_back(item);
        }
    });
    // Order among opaque items and casters does not change the picture, since the depth test
    // settles it, so they are grouped for the fewest draws. Transparent items blend over what is
    // behind them and must go from far to near, even if that splits groups.
    std::sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    std::sort(casters.begin(), casters.end(), [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
    std::sort(transparent.begin(), transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.depth > b.depth; });
}

// [SECTION] the passes

// The items' instances go to the GPU in the items' order, so each run of one shape and texture is
// one instanced draw.
void WorldRenderer::Impl::uploadItems(const std::vector<DrawItem>& items) {
    // The opaque, caster and transparent lists take turns in one GPU buffer, so each list must be
    // drawn before the next is uploaded.
    upload.clear();
    for (const DrawItem& item : items)
        upload.push_back(instances[item.instance]);
    ensureInstanceCapacity(upload.size());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Orphaning the old storage lets the driver keep drawing from it while this is written.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity * sizeof(Instance)), nullptr,
                 GL_STREAM_DRAW);
    if (!upload.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(upload.size() * sizeof(Instance)), upload.data());
}

// Opaque items come sorted by key, so each key is one draw; transparent ones come far to near, so
// only neighbours of the same key share one.
void WorldRenderer::Impl::drawItems(const std::vector<DrawItem>& items) {
    uploadItems(items);
    size_t first = 0;
    // Each round draws one run of equal keys. Keys A A B give a run of two from 0 and a run of one
    // from 2; a transparent list A B A needs three draws, since its order may not change.
    while (first < items.size()) {
        size_t end = first + 1;
        while (end < items.size() && items[end].key == items[first].key)
            ++end;
        const ShapeBuffers& s = shapes[static_cast<size_t>(items[first].shape)];
        // The pointers move to the run's first instance, as the instances lie in the buffer in the
        // same order as the items.
        setInstanceLayout(s.vao, first);
        // setLitUniforms leaves unit 1 active, so without this the picture would replace the
        // shadow map there.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, items[first].texture);
        const GLsizei count = static_cast<GLsizei>(end - first);
        glDrawElementsInstanced(GL_TRIANGLES, s.indexCount, GL_UNSIGNED_INT, nullptr, count);
        stats->drawCalls += 1;
        stats->triangles += static_cast<long long>(shapeTriangles[static_cast<size_t>(items[first].shape)]) * count;
        first = end;
    }
}

// A square of shadowDistance across, centred ahead of the camera where the player looks, seen
// from the sun. Its centre moves in whole texels of the map, so shadows do not crawl as the
// camera moves.
glm::mat4 WorldRenderer::Impl::lightMatrix(const Camera& camera, const Lighting& light) const {
    const SceneObject& o = camera.object();
    const glm::vec3 forward = o.rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
    // With a shadowDistance of 80 the radius is 40 and the focus lies 24 ahead of the camera, so
    // the square reaches 16 behind it and 64 ahead along a level view square to the sun's
    // direction and to one side of the map.
    const float radius = 0.5f * light.shadowDistance;
    glm::vec3 focus = o.position() + forward * (radius * 0.6f);
    const glm::vec3 dir = light.sunDirection;
    // lookAt needs an up vector that is not parallel to the direction. For a sun almost straight
    // overhead or below, z takes the place of y.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // Looks from the world's origin, so this matrix only rotates and its grid of texels stays put
    // while the camera moves. Rounding in a view centred on the focus would do nothing, as the
    // focus would be at 0 there.
    glm::mat4 lightView = glm::lookAt(glm::vec3(0.0f), dir, up);
    // 80 metres over 2048 texels is 0.0390625 metres per texel. A focus at x = 1.0 in light space
    // is 25.6 texels, rounded down to 25, which is 0.9765625.
    const float texel = 2.0f * radius / static_cast<float>(kShadowMapSize);
    glm::vec4 f = lightView * glm::vec4(focus, 1.0f);
    f.x = std::floor(f.x / texel) * texel;
    f.y = std::floor(f.y / texel) * texel;
    focus = glm::vec3(glm::inverse(lightView) * f);
    // For a radius of 40 the depth is 260. The light's eye sits 130 before the focus, so the range
    // reaches equally far to either side of it and takes in casters between the sun and the
    // square.
    const float depth = 4.0f * radius + 100.0f;
    lightView = glm::lookAt(focus - dir * (depth * 0.5f), focus, up);
    return glm::ortho(-radius, radius, -radius, radius, 0.0f, depth) * lightView;
}

// Draws the casters alone; roads and guide lines receive no place in the map. It relies on
// drawView for the depth test and depth writes, and leaves its own framebuffer, viewport and
// program bound, so drawView sets those again afterwards.
void WorldRenderer::Impl::shadowPass(const glm::mat4& lightViewProjection) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, kShadowMapSize, kShadowMapSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    // Planes and open shapes cast from either side; the offset keeps a surface off its own shadow.
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2.0f);
    depthOnly.use();
    glUniformMatrix4fv(depthViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    // Both programs share one vertex shader, and the normal offset is meant for the lit pass, so
    // it is zero while the map itself is drawn.
    glUniform1f(depthNormalOffset, 0.0f);
    drawItems(casters);
    // Switched off again so the bias does not shift the depths of the visible passes.
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void WorldRenderer::Impl::setLitUniforms(const glm::mat4& viewProjection, const glm::mat4& lightViewProjection,
                                         bool shadows, const Lighting& light, const glm::vec3& eye) {
    // The uniform calls below write to the program in use, and after a shadow pass that would
    // still be depthOnly.
    lit.use();
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniformMatrix4fv(u.lightViewProjection, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    glUniform1f(u.shadowOn, shadows ? 1.0f : 0.0f);
    glUniform1f(u.shadowTexel, 1.0f / static_cast<float>(kShadowMapSize));
    // One and a half texels of the map, in metres on the ground.
    glUniform1f(u.shadowNormalOffset, 1.5f * light.shadowDistance / static_cast<float>(kShadowMapSize));
    glUniform3fv(u.sunDirection, 1, glm::value_ptr(light.sunDirection));
    glUniform3fv(u.sunLight, 1, glm::value_ptr(light.sunLight));
    glUniform3fv(u.ambient, 1, glm::value_ptr(light.ambient));
    glUniform3fv(u.fogColour, 1, glm::value_ptr(light.fogColour));
    glUniform2fv(u.fogRange, 1, glm::value_ptr(light.fogRange));
    glUniform3fv(u.eye, 1, glm::value_ptr(eye));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture);
}

// Ribbons and lines feed positions, normals and colours per vertex; the instance slots hold still.
void setStaticMeshAttributes(float emissive) {
    // These constants are context state, not part of a VAO, and serve the slots whose arrays are
    // disabled. An identity matrix and a size of 1 leave the vertices in world space, and w = 0
    // marks them as no capsule. Callers set them before each kind of draw, since emissive differs
    // and draws with enabled arrays may disturb them.
    glVertexAttrib2f(ws::kSlotUv, 0.0f, 0.0f);
    glVertexAttrib4f(ws::kSlotModel + 0, 1.0f, 0.0f, 0.0f, 0.0f);
    glVertexAttrib4f(ws::kSlotModel + 1, 0.0f, 1.0f, 0.0f, 0.0f);
    glVertexAttrib4f(ws::kSlotModel + 2, 0.0f, 0.0f, 1.0f, 0.0f);
    glVertexAttrib4f(ws::kSlotModel + 3, 0.0f, 0.0f, 0.0f, 1.0f);
    glVertexAttrib4f(ws::kSlotSize, 1.0f, 1.0f, 1.0f, 0.0f);
    glVertexAttrib4f(ws::kSlotFlags, emissive, 0.0f, 0.0f, 0.0f);
}

// Expects the lit program and its uniforms from drawView. Roads are drawn whole, without a frustum
// test, one draw call per road.
void WorldRenderer::Impl::drawRoads() {
    if (roads.empty()) return;
    setStaticMeshAttributes(0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.white());
    for (const RoadBuffers& r : roads) {
        glBindVertexArray(r.vao);
        glDrawElements(GL_TRIANGLES, r.indexCount, GL_UNSIGNED_INT, nullptr);
        stats->drawCalls += 1;
        stats->triangles += r.indexCount / 3;
    }
}

// Each guide line is a flat band of its width along its points, lifted off the road, glowing.
void WorldRenderer::Impl::drawGuideLines() {
    lineVertices.clear();
    runtime.forEachActive<GuideLine>([&](GuideLine& line) {
        if (!line.drawn()) return;
        const std::vector<glm::vec3>& points = line.points();
        const float half = 0.5f * line.width;
        const glm::vec3 lift{0.0f, line.lift, 0.0f};
        const glm::vec3 up{0.0f, 1.0f, 0.0f};
        // Written as i + 1 < size so that an empty list ends at once; size() - 1 would wrap round
        // to a huge number. Three points give two segments, 12 vertices and 4 triangles.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            glm::vec3 along = points[i + 1] - points[i];
            // The band stays level from side to side, so its direction is measured on the ground
            // plane; the points themselves keep their heights.
            along.y = 0.0f;
            const float length = glm::length(along);
            // Repeated points, or one straight above another, have no direction on the ground, and
            // the division below would be by zero.
            if (length < 1e-4f) continue;
            // A quarter turn of the direction, scaled to half the width: for a segment along +x
            // and a width of 2, side is (0, 0, 1).
            const glm::vec3 side = glm::vec3(-along.z, 0.0f, along.x) / length * half;
            const glm::vec3 a = points[i] + lift, b = points[i + 1] + lift;
            // Two triangles per segment, counter-clockwise from above; a small overlap at each
            // joint hides the gap a turn would open.
            const LineVertex quad[6] = {{a - side, up, line.colour}, {b - side, up, line.colour},
                                        {b + side, up, line.colour}, {a - side, up, line.colour},
                                        {b + side, up, line.colour}, {a + side, up, line.colour}};
            lineVertices.insert(lineVertices.end(), std::begin(quad), std::end(quad));
        }
    });
    if (lineVertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    if (lineVertices.size() > lineCapacity) {
        lineCapacity = std::max(lineVertices.size(), lineCapacity * 2);
        lineVertices.reserve(lineCapacity);
    }
    // Fresh storage on each call, at the full capacity, so the driver need not wait for an earlier
    // draw that still reads the old one. The VAO needs no change, as the buffer name is the same.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(lineCapacity * sizeof(LineVertex)), nullptr,
                 GL_DYNAMIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(lineVertices.size() * sizeof(LineVertex)),
                    lineVertices.data());
    glBindVertexArray(lineVao);
    setStaticMeshAttributes(1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.white());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(lineVertices.size()));
    stats->drawCalls += 1;
    stats->triangles += static_cast<long long>(lineVertices.size() / 3);
}

// Draws one camera into the framebuffer bound by the caller, which stays bound on return. The
// scene's resources and the lists must be ready before any pass, and opaque surfaces must be in
// the depth buffer before anything is blended over them.
void WorldRenderer::Impl::drawView(const Camera& camera, int width, int height, bool shadows) {
    ensureScene();
    const Lighting light = lighting();
    const glm::mat4 viewProjection = camera.clipFromWorld();
    const glm::vec3 eye = camera.object().position();
    const glm::mat4 lightViewProjection = lightMatrix(camera, light);
    const Frustum view(viewProjection);
    const Frustum lightView(lightViewProjection);
    // Offscreen views pass no light frustum, so casters are not gathered for them.
    collect(eye, view, shadows ? &lightView : nullptr);

    GLint target = 0;
    // Remembered because shadowPass binds its own framebuffer. Assuming 0 would send offscreen
    // views to the window.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // glClear obeys the depth mask and the scissor box, so both are put in a known state before
    // the shadow map or the target is cleared.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    if (shadows) shadowPass(lightViewProjection);

    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
    const glm::vec3 sky = light.fromScene ? light.sky : glm::vec3(camera.clearColor);
    glClearColor(sky.r, sky.g, sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    setLitUniforms(viewProjection, lightViewProjection, shadows, light, eye);

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The camera's view turns z round (objects look along +z, GL's eye along -z), which mirrors
    // the picture: a face counter-clockwise from outside in world space is clockwise on screen.
    glFrontFace(GL_CW);
    drawItems(opaque);
    glDisable(GL_CULL_FACE); // roads and lines are single sheets; a camera never looks from below
    drawRoads();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still hidden by nearer opaque ones but write no depth themselves, so
    // one does not cut out another behind it. The mask is turned back on at the end.
    glDepthMask(GL_FALSE);
    drawGuideLines();
    drawItems(transparent);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// ---------------------------------------------------------------- WorldRenderer

WorldRenderer::WorldRenderer(Runtime& runtime) : impl_(std::make_unique<Impl>(runtime)) {
    impl_->stats = &stats_;
    current_ = this;
}

WorldRenderer::~WorldRenderer() {
    // A renderer created later may have taken over current_, and its entry must survive the end of
    // this one.
    if (current_ == this) current_ = nullptr;
}

// Draws the main camera, then each offscreen view, and restores the caller's framebuffer and
// viewport. The counters are reset here alone, so they add up over all views of the frame, shadow
// passes included.
void WorldRenderer::drawFrame(int width, int height) {
    stats_ = {};
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (Camera* camera = Camera::main()) {
        impl_->drawView(*camera, width, height, true);
    } else {
        // Without a main camera the target is still cleared to the sky, so the window does not
        // keep the last picture.
        const Lighting light = impl_->lighting();
        glViewport(0, 0, width, height);
        glClearColor(light.sky.r, light.sky.g, light.sky.b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (OffscreenView& v : impl_->views) {
        Camera* camera = v.camera.get();
        // A skipped view is not cleared, so its texture keeps what was last drawn into it.
        if (!camera || !camera->enabled() || !camera->object().activeInHierarchy()) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, v.fbo);
        // Drawn without shadows, since the one shadow map is fitted to a single camera and would
        // have to be drawn again for each view.
        impl_->drawView(*camera, v.width, v.height, false);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    glViewport(0, 0, width, height);
}

// Unlike drawFrame, this adds to the current counters instead of resetting them and draws no
// offscreen views.
void WorldRenderer::drawView(const Camera& camera, int width, int height) {
    impl_->drawView(camera, width, height, true);
}

int WorldRenderer::addOffscreenView(Ref<Camera> camera, int width, int height) {
    OffscreenView v;
    v.id = impl_->nextViewId++;
    v.camera = camera;
    // GL cannot render to an attachment of zero size, so sizes of zero or less become 1.
    v.width = std::max(1, width);
    v.height = std::max(1, height);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &v.colour);
    glBindTexture(GL_TEXTURE_2D, v.colour);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, v.width, v.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has just one level, and GL's default minifying filter expects mipmaps, so a
    // plain linear one is needed for it to be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &v.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, v.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, v.width, v.height);
    glGenFramebuffers(1, &v.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, v.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, v.colour, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, v.depth);
    // The check looks at the bound framebuffer, so it comes before the previous one is restored.
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!complete) {
        Log::error("renderer: an offscreen view of " + std::to_string(v.width) + "x" + std::to_string(v.height) +
                   " cannot be drawn to; it stays empty");
        glDeleteFramebuffers(1, &v.fbo);
        glDeleteTextures(1, &v.colour);
        glDeleteRenderbuffers(1, &v.depth);
        // The view was never listed, so its objects are deleted here. The id it drew is not used
        // again, and 0 tells the caller that there is no view.
        return 0;
    }
    impl_->views.push_back(v);
    return v.id;
}

void WorldRenderer::removeOffscreenView(int id) {
    auto& views = impl_->views;
    auto it = std::find_if(views.begin(), views.end(), [&](const OffscreenView& v) { return v.id == id; });
    // An unknown id, 0 or one already removed, changes nothing.
    if (it == views.end()) return;
    glDeleteFramebuffers(1, &it->fbo);
    // A texture name fetched earlier through offscreenTexture is no longer valid after this.
    glDeleteTextures(1, &it->colour);
    glDeleteRenderbuffers(1, &it->depth);
    views.erase(it);
}

unsigned WorldRenderer::offscreenTexture(int id) const {
    for (const OffscreenView& v : impl_->views)
        if (v.id == id) return v.colour;
    // 0 is GL's name for no texture, returned for an id that is not listed.
    return 0;
}
