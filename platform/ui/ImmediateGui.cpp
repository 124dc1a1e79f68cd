/*
 * Hands out the GUI of the running pass, or throws outside it.
 */
#include "platform/ui/ImmediateGui.h"

#include <stdexcept>

ImmediateGui& ImmediateGui::current() {
    if (!current_) throw std::logic_error("the immediate-mode GUI is only there during the GUI pass (onGui)");
    return *current_;
}
