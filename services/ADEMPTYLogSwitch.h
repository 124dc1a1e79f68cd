// ADEMPTY: placed in a scene to keep the console quiet; it switches the log's console output off at
// start for the rest of the run (the log capture still records every line). The file is not called
// ADEMPTY.h because that name and AdEmpty.h are one file on a case-insensitive disk.
#pragma once
#include "platform/Platform.h"

class ADEMPTY : public Component {
protected:
    void onStart() override;
};
