#!/usr/bin/env bash
# Redraws docs/layers.svg, the picture of the layers in docs/architecture.md, from the CMake link
# graph. Needs graphviz (apt-get install graphviz), which building and testing do not.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cmake -S . -B build -G Ninja --graphviz="$out/layers.dot" >/dev/null
# CMake adds a legend of every kind of target; the layers are all static libraries, so it goes.
sed -e '/^subgraph clusterLegend {/,/^}/d' \
    -e 's/^node \[/graph [ nodesep = 0.3, ranksep = 0.45 ];\nnode [ shape = box, style = rounded,/' \
    -e 's/, shape = octagon//' \
    -e 's/label = "haulage_\([a-z]*\)"/label = "\1"/' \
    "$out/layers.dot" > "$out/layers-clean.dot"
dot -Tsvg "$out/layers-clean.dot" -o docs/layers.svg
echo "wrote docs/layers.svg"
