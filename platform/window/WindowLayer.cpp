/*
 * Keeps the registered layer types and hands out a sorted copy, leaving the list itself in
 * registration order.
 */
#include "platform/window/WindowLayer.h"

#include <algorithm>

namespace {
std::vector<WindowLayers::Entry>& registry() {
    // Created on first use, so layers can register from static initialisers in whatever order
    // those run.
    static std::vector<WindowLayers::Entry> entries;
    return entries;
}
} // namespace

void WindowLayers::add(std::string name, int order, Factory make) {
    registry().push_back(Entry{std::move(name), order, std::move(make)});
}

std::vector<WindowLayers::Entry> WindowLayers::entries() {
    std::vector<Entry> out = registry();
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
    return out;
}
