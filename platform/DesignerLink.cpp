/*
 * Turns an empty designer link into one log line naming its owner and field.
 */
#include "platform/DesignerLink.h"

#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Runtime.h"

void designer::reportUnlinked(const Component& owner, const void* link) {
    Runtime& rt = Runtime::current();
    std::string field = rt.fieldHolding(owner, link);
    // Links of one owner that match no field share this text as their key.
    if (field.empty()) field = "(a link held in code)";
    if (!rt.firstUnlinkedReport(owner, field)) return;
    Log::write(owner.type().name + " on '" + owner.object().path() + "': field '" + field +
               "' is empty; skipped");
}
