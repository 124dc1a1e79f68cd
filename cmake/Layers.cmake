# The layers: one static library per folder of the game, each linking only the layers it may use.
# target_link_libraries is the one place an allowed edge is written; haulage_layer_check() turns the
# link graph into a manifest and adds a build step that fails on any include the graph does not
# allow (every file includes relative to the repository root, so the compiler alone would find any
# header from anywhere).

set_property(GLOBAL PROPERTY HAULAGE_LAYERS "")

# haulage_layer(<name>
#     [FOLDERS dir...]    folders whose files (recursively) form the layer; it owns their headers
#     [SOURCES file...]   further files of the layer that sit in folders it does not own
#     [EXCLUDE regex]     files of FOLDERS left out (absolute paths are matched)
#     [USES layer...]     the layers it links, and so may include
#     [REGISTERS])        its components register from static initialisers
# A layer that REGISTERS is linked whole wherever it is linked: nothing references a registration,
# so a plain static link would drop it. The others link as ordinary archives.
function(haulage_layer name)
    cmake_parse_arguments(L "REGISTERS" "EXCLUDE" "FOLDERS;SOURCES;USES" ${ARGN})
    set(files ${L_SOURCES})
    foreach(dir ${L_FOLDERS})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
        list(APPEND files ${found})
    endforeach()
    if(L_EXCLUDE)
        list(FILTER files EXCLUDE REGEX "${L_EXCLUDE}")
    endif()
    add_library(${name} STATIC ${files})
    set_target_properties(${name} PROPERTIES HAULAGE_OWNS "${L_FOLDERS}" HAULAGE_REGISTERS "${L_REGISTERS}"
                                             HAULAGE_USES "${L_USES}")
    haulage_link(${name} PUBLIC ${L_USES})
    set_property(GLOBAL APPEND PROPERTY HAULAGE_LAYERS ${name})
endfunction()

# How a program or another target links a layer (whole when it registers components).
function(haulage_link target scope)
    foreach(layer ${ARGN})
        get_target_property(reg ${layer} HAULAGE_REGISTERS)
        if(reg)
            target_link_libraries(${target} ${scope} "$<LINK_LIBRARY:WHOLE_ARCHIVE,${layer}>")
        else()
            target_link_libraries(${target} ${scope} ${layer})
        endif()
    endforeach()
endfunction()

function(_haulage_closure layer out)
    set(seen)
    set(todo ${layer})
    while(todo)
        list(POP_FRONT todo current)
        get_target_property(used ${current} HAULAGE_USES)
        foreach(u ${used})
            if(NOT u IN_LIST seen)
                list(APPEND seen ${u})
                list(APPEND todo ${u})
            endif()
        endforeach()
    endwhile()
    list(SORT seen)
    set(${out} ${seen} PARENT_SCOPE)
endfunction()

# Writes the manifest of every layer and adds the build step that checks it; the programs named
# depend on the step, so no program is linked from code that breaks the layers.
function(haulage_layer_check)
    get_property(layers GLOBAL PROPERTY HAULAGE_LAYERS)
    set(text "# Written by cmake/Layers.cmake from the layer targets; read by tools/LayerCheck.cpp.\n")
    set(all_files)
    foreach(layer ${layers})
        get_target_property(owns ${layer} HAULAGE_OWNS)
        if(NOT owns)
            set(owns "")
        endif()
        _haulage_closure(${layer} used)
        string(REPLACE ";" " " owns_text "${owns}")
        string(REPLACE ";" " " used_text "${used}")
        string(APPEND text "layer ${layer} ${owns_text}\nuses ${layer} ${used_text}\n")
        get_target_property(sources ${layer} SOURCES)
        foreach(src ${sources})
            file(RELATIVE_PATH rel ${CMAKE_SOURCE_DIR} ${src})
            string(APPEND text "file ${layer} ${rel}\n")
            list(APPEND all_files ${src})
        endforeach()
    endforeach()
    # The programs' own folders sit above every layer: no layer may include a test or a benchmark.
    string(APPEND text "layer programs tests bench tools fuzz\nuses programs\n")
    set(manifest ${CMAKE_BINARY_DIR}/layers.manifest)
    file(WRITE ${manifest}.new "${text}")
    file(COPY_FILE ${manifest}.new ${manifest} ONLY_IF_DIFFERENT)

    add_executable(haulage_layercheck ${CMAKE_SOURCE_DIR}/tools/LayerCheck.cpp)
    add_custom_command(
        OUTPUT ${CMAKE_BINARY_DIR}/layers.checked
        COMMAND haulage_layercheck ${manifest} ${CMAKE_SOURCE_DIR}
        COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layers.checked
        DEPENDS haulage_layercheck ${manifest} ${all_files}
        WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
        COMMENT "Checking every include against the layers"
        VERBATIM)
    add_custom_target(haulage_layers ALL DEPENDS ${CMAKE_BINARY_DIR}/layers.checked)
    foreach(program ${ARGN})
        add_dependencies(${program} haulage_layers)
    endforeach()
endfunction()
