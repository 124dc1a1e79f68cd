# For `cmake --graphviz`: the picture in docs/architecture.md shows the layers only.
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_EXECUTABLES FALSE)
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "haulage_layercheck;haulage_tests;bench_.*")
set(GRAPHVIZ_GRAPH_NAME "haulage layers")
