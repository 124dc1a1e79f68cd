// Lens shift for the main camera: replaces the two projection entries that move the picture's
// vanishing point off the screen centre, once at start or every frame.
//
// Scene fields: DebugCheck (log each application, false), LateUpCall (again every frame, false),
// horizOblValue (5), vertOblValue (5).
#pragma once
#include "platform/Platform.h"

class CameraObliqueFrustum : public Component {
public:
    bool DebugCheck = false;
    bool LateUpCall = false;
    float horizOblValue = 5.0f;
    float vertOblValue = 5.0f;

    // The values replace row 0 and row 1 of column 2; nothing accumulates, so applying the same
    // values again leaves the same matrix.
    void SetObliqueness(float horizObl, float vertObl);

    static void describe(ComponentType<CameraObliqueFrustum>& t);

protected:
    void onStart() override;
    void onLateFrame() override;
};
