/*
 * Turns a scene name into its build index, throwing DataError for an unknown name.
 */
#include "platform/SceneLoader.h"

#include "platform/SceneLibrary.h"

int SceneLoader::indexOf(std::string_view name) {
    int i = Runtime::current().library().buildIndexOf(name);
    if (i < 0) throw DataError("no scene named '" + std::string(name) + "' in the scene list");
    return i;
}
