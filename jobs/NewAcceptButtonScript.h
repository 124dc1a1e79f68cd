// The accept button of the job page. Enabled once jobs are offered or an open job is tapped, it
// starts the active job: drops the drop-point marker at the job's destination, loads and starts the
// countdown, shows the job's route and pickup point and hands the truck back to the player.
#pragma once
#include "platform/Platform.h"
#include "platform/ui/ButtonView.h"

class NewGameManager;
class NewUIManager;
class TImerScript;

class NewAcceptButtonScript : public Component {
public:
    static inline Ref<NewAcceptButtonScript> instance;

    Ref<NewGameManager> GMinstance;
    Ref<NewUIManager> _uimng;
    Ref<TImerScript> _tyminstance;
    Ref<ButtonView> ThisButton;

    // Makes the accept button usable.
    void CurrCityMission();
    // Starts the active job of the job manager.
    void AcceptClickButton();

    static void describe(ComponentType<NewAcceptButtonScript>& t);

protected:
    void onCreate() override;
    void onStart() override;
};
