/*
 * Finds a way between two positions by turning the road polylines into a graph and running A* over
 * it. Crossings are not stored anywhere: they arise where points of different roads lie within
 * joinDistance, so roads that cross with no points near each other stay unconnected. Each route
 * call builds the graph afresh from the current roads and joinDistance, snaps both positions to
 * their nearest road points and searches between the nodes. An empty result means there are no
 * road points or no connection.
 */
#include "driving/RoadNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <limits>
#include <numeric>
#include <queue>
#include <unordered_map>

REGISTER_COMPONENT(RoadNetwork);

void RoadNetwork::describe(ComponentType<RoadNetwork>& t) {
    t.field("roads", &RoadNetwork::roads).field("joinDistance", &RoadNetwork::joinDistance);
}

// Copies the points, one entry per road and in the same order, empty roads included, so indices
// match those in roads.
std::vector<std::vector<glm::vec3>> RoadNetwork::roadPaths() const {
    std::vector<std::vector<glm::vec3>> out;
    out.reserve(roads.size());
    for (const Road& r : roads)
        out.push_back(r.points);
    return out;
}

namespace {

// The roads as a graph: one node per crossing or road point, edges along the roads both ways.
struct RoadGraph {
    struct Edge {
        size_t to;
        float length;
    };
    std::vector<glm::vec3> at;            // node position
    std::vector<std::vector<Edge>> edges; // by node
    std::vector<size_t> nodeOfPoint;      // every road point, in road order, to its node
    std::vector<glm::vec3> points;        // the road points themselves, same order
};

// Each step also points the visited entry at its grandparent, which shortens later lookups. A root
// is its own parent.
size_t findRoot(std::vector<size_t>& parent, size_t i) {
    while (parent[i] != i) {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

// Points of different roads closer than joinDistance become one node. A grid of cells one join
// distance wide keeps this linear in the number of points rather than quadratic.
std::vector<size_t> mergeCrossings(const std::vector<glm::vec3>& points, const std::vector<size_t>& roadOf,
                                   float joinDistance) {
    std::vector<size_t> parent(points.size());
    std::iota(parent.begin(), parent.end(), size_t{0});
    // Written as a negation so that NaN also ends here. Zero would divide by zero in cellOf; every
    // point then stays its own node.
    if (!(joinDistance > 0.0f)) return parent;
    auto cellOf = [&](float v) { return static_cast<int64_t>(std::floor(v / joinDistance)); };
    // Different cells may share a key. That only adds candidates, since the real distance is
    // tested below.
    auto key = [](int64_t x, int64_t y, int64_t z) {
        return (static_cast<uint64_t>(x) * 73856093u) ^ (static_cast<uint64_t>(y) * 19349663u) ^
               (static_cast<uint64_t>(z) * 83492791u);
    };
    std::unordered_multimap<uint64_t, size_t> grid;
    for (size_t i = 0; i < points.size(); ++i)
        grid.emplace(key(cellOf(points[i].x), cellOf(points[i].y), cellOf(points[i].z)), i);
    for (size_t i = 0; i < points.size(); ++i) {
        const int64_t cx = cellOf(points[i].x), cy = cellOf(points[i].y), cz = cellOf(points[i].z);
        // Points within one join distance differ by at most one cell on each axis, so these 27
        // cells hold every partner.
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dy = -1; dy <= 1; ++dy)
                for (int64_t dz = -1; dz <= 1; ++dz) {
                    auto [first, last] = grid.equal_range(key(cx + dx, cy + dy, cz + dz));
                    for (auto it = first; it != last; ++it) {
                        const size_t j = it->second;
                        // Each pair is handled from its lower index only. Neighbours on the same
                        // road are left apart, or a densely drawn road would collapse into one
                        // node.
                        if (j <= i || roadOf[j] == roadOf[i]) continue;
                        if (glm::distance(points[i], points[j]) > joinDistance) continue;
                        // Joining is transitive: with joinDistance 5, points of three roads at 0,
                        // 4 and 8 become one node, although the outer two are 8 apart. Its
                        // position is their mean, 4.
                        parent[findRoot(parent, j)] = findRoot(parent, i);
                    }
                }
    }
    return parent;
}

RoadGraph buildGraph(const std::vector<Road>& roads, float joinDistance) {
    RoadGraph g;
    std::vector<size_t> roadOf;
    for (size_t r = 0; r < roads.size(); ++r)
        for (const glm::vec3& p : roads[r].points) {
            g.points.push_back(p);
            roadOf.push_back(r);
        }
    std::vector<size_t> parent = mergeCrossings(g.points, roadOf, joinDistance);

    // A crossing stands where the mean of its points is.
    std::vector<size_t> nodeOfRoot(g.points.size(), SIZE_MAX);
    std::vector<int> members;
    g.nodeOfPoint.resize(g.points.size());
    for (size_t i = 0; i < g.points.size(); ++i) {
        const size_t root = findRoot(parent, i);
        if (nodeOfRoot[root] == SIZE_MAX) {
            nodeOfRoot[root] = g.at.size();
            g.at.emplace_back(0.0f);
            members.push_back(0);
        }
        const size_t n = nodeOfRoot[root];
        g.nodeOfPoint[i] = n;
        g.at[n] += g.points[i];
        ++members[n];
    }
    for (size_t n = 0; n < g.at.size(); ++n)
        g.at[n] /= static_cast<float>(members[n]);

    g.edges.resize(g.at.size());
    // Index of the current road's first point in nodeOfPoint. It holds only while the roads are
    // walked in the order in which their points were gathered above.
    size_t first = 0;
    for (const Road& road : roads) {
        for (size_t k = 1; k < road.points.size(); ++k) {
            const size_t a = g.nodeOfPoint[first + k - 1], b = g.nodeOfPoint[first + k];
            // Two successive points can share a node when both were joined to a point of another
            // road.
            if (a == b) continue;
            // Measured between node positions, not the original points, so that it agrees with the
            // straight-line estimate in shortestWay.
            const float length = glm::distance(g.at[a], g.at[b]);
            g.edges[a].push_back({b, length});
            g.edges[b].push_back({a, length});
        }
        first += road.points.size();
    }
    return g;
}

// Compares the road points themselves, not the averaged nodes; the first of equals wins. Needs at
// least one point, which route checks beforehand.
size_t nearestNode(const RoadGraph& g, glm::vec3 p) {
    size_t best = 0;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < g.points.size(); ++i) {
        const float d = glm::distance(g.points[i], p);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return g.nodeOfPoint[best];
}

// A* over the nodes; the straight line to the goal never overestimates a way along the roads.
std::vector<size_t> shortestWay(const RoadGraph& g, size_t start, size_t goal) {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> cost(g.at.size(), inf);
    std::vector<size_t> cameFrom(g.at.size(), SIZE_MAX);
    struct Entry {
        float estimate; // cost so far plus the straight line to the goal
        float cost;
        size_t node;
        bool operator>(const Entry& o) const { return estimate > o.estimate; }
    };
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
    cost[start] = 0.0f;
    open.push({glm::distance(g.at[start], g.at[goal]), 0.0f, start});
    while (!open.empty()) {
        const Entry top = open.top();
        open.pop();
        const size_t n = top.node;
        // The goal's cost is final only once it is taken from the queue; when first queued, a
        // shorter way may still be open.
        if (n == goal) break;
        if (top.cost > cost[n]) continue; // a better way here was found after this was queued
        for (const RoadGraph::Edge& e : g.edges[n]) {
            const float c = cost[n] + e.length;
            if (c < cost[e.to]) {
                cost[e.to] = c;
                cameFrom[e.to] = n;
                open.push({c + glm::distance(g.at[e.to], g.at[goal]), c, e.to});
            }
        }
    }
    if (cost[goal] == inf) return {};
    std::vector<size_t> way;
    // The start never gets a predecessor, as no cost falls below its 0, so SIZE_MAX ends the walk
    // there.
    for (size_t n = goal; n != SIZE_MAX; n = cameFrom[n])
        way.push_back(n);
    std::reverse(way.begin(), way.end());
    return way;
}

} // namespace

std::vector<glm::vec3> RoadNetwork::route(glm::vec3 from, glm::vec3 to) const {
    const RoadGraph g = buildGraph(roads, joinDistance);
    if (g.points.empty()) return {};
    const std::vector<size_t> way = shortestWay(g, nearestNode(g, from), nearestNode(g, to));
    if (way.empty()) return {};
    std::vector<glm::vec3> points;
    points.reserve(way.size() + 1);
    for (size_t n : way)
        points.push_back(g.at[n]);
    // The way ends on a node, so the exact destination is added unless it coincides. The starting
    // position is not added: the first point is the node nearest to it.
    if (glm::distance(points.back(), to) > 0.0f) points.push_back(to);
    return points;
}

// Fewer than two points give 0.
float RoadNetwork::length(const std::vector<glm::vec3>& points) {
    float total = 0.0f;
    for (size_t i = 1; i < points.size(); ++i)
        total += glm::distance(points[i - 1], points[i]);
    return total;
}
