/*
 * Turns the road centre lines found on the object into one ribbon mesh. ribbon() collects the
 * paths of each component that implements RoadPaths, moves them to world space and hands them to
 * buildRoadRibbon with the style fields. Nothing is cached, so every call builds the mesh afresh.
 */
#include "platform/render/RoadRenderer.h"

#include "platform/SceneObject.h"
#include "platform/render/ColourChecks.h"
#include "platform/render/RoadPaths.h"

#include <string>

REGISTER_COMPONENT(RoadRenderer);

namespace {
void positiveWidth(const float& w) {
    if (!(w > 0.0f)) throw DataError("a road's width must be more than 0 (it is " + std::to_string(w) + ")");
}
} // namespace

void RoadRenderer::describe(ComponentType<RoadRenderer>& t) {
    t.checkedField<positiveWidth>("width", &RoadRenderer::width)
        .checkedField<checkRgba>("colour", &RoadRenderer::colour)
        .checkedField<checkRgba>("markingColour", &RoadRenderer::markingColour)
        .field("laneMarkings", &RoadRenderer::laneMarkings);
}

RibbonMesh RoadRenderer::ribbon() const {
    const SceneObject& o = object();
    std::vector<std::vector<glm::vec3>> paths;
    for (const auto& c : o.components())
        if (const auto* roads = dynamic_cast<const RoadPaths*>(c.get()))
            for (auto& path : roads->roadPaths()) {
                // roadPaths() returns a copy, so its points can be changed in place and moved out.
                // The width is applied after this step, so the object's transform does not stretch
                // it.
                for (glm::vec3& p : path)
                    p = o.transformPoint(p);
                paths.push_back(std::move(path));
            }
    // Style values not set here, such as dash lengths and lifts, keep their RibbonStyle defaults.
    RibbonStyle style;
    style.width = width;
    style.colour = colour;
    style.markingColour = markingColour;
    style.laneMarkings = laneMarkings;
    return buildRoadRibbon(paths, style);
}
