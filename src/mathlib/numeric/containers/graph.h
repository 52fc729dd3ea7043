/// A small directed graph.
#pragma once

#include <algorithm>
#include <fmt/core.h>
#include <vector>

namespace Orvane::MathLib {

template <class T>
struct Graph {
    /// From the first to the second.
    using Arc = std::pair<T, T>;

    std::vector<T> vertices;
    std::vector<Arc> arcs;

    /// The vertices are those of the arcs, in the order of their first mention.
    static Graph FromArcs(std::vector<Arc> arcs) {
        Graph graph{.arcs = std::move(arcs)};
        for (const auto& [from, to] : graph.arcs)
            for (const T& vertex : {from, to})
                if (std::ranges::find(graph.vertices, vertex) == graph.vertices.end())
                    graph.vertices.push_back(vertex);
        return graph;
    }

    /// The successors for a positive direction, the predecessors for a negative one, both for 0; one for each arc.
    std::vector<T> Neighbour(const T& vertex, int directionTo) const {
        std::vector<T> neighbours;
        for (const auto& [from, to] : arcs) {
            if (directionTo >= 0 && from == vertex)
                neighbours.push_back(to);
            if (directionTo <= 0 && to == vertex)
                neighbours.push_back(from);
        }
        return neighbours;
    }

    std::string ToString() const {
        std::string text = "[Graph]\nvertices:\n";
        for (const T& vertex : vertices)
            text += fmt::format("{}\n", vertex);
        text += "arcs:\n";
        for (const auto& [from, to] : arcs)
            text += fmt::format("{} <-> {}\n", from, to);
        return text;
    }
};

} // namespace Orvane::MathLib
