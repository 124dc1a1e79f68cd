/*
 * Keeps one program-wide pointer, null until an output is installed.
 */
#include "platform/audio/AudioOutput.h"

namespace {
AudioOutput* installed = nullptr;
}

AudioOutput* Audio::output() {
    return installed;
}
void Audio::install(AudioOutput* output) {
    installed = output;
}
