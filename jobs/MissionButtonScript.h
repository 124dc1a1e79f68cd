// One row button of the job list: shows its job's title and price, whether it is locked, and on
// a tap of an open job makes that job the active one and enables the accept button.
#pragma once
#include "platform/Assets.h"
#include "platform/Platform.h"
#include "platform/ui/ButtonView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

class NewGameManager;
class NewAcceptButtonScript;
struct Missions;

class MissionButtonScript : public Component {
public:
    static inline Ref<MissionButtonScript> instance;

    Ref<Label> _shipmentTitles, _costs;
    Ref<Label> _destination, _product, _distance, _timetext; // shared detail labels, found by tag
    Ref<ImageView> LockImage, SelectImage;
    Picture Lock, UnLock;
    Ref<NewGameManager> _gmInstance;
    bool clickableTrue = false;
    float missionkey = 0.0f;
    int missionNumber = 0;
    Ref<ButtonView> _thisbutton;
    int _currentCity = 0;
    int _currentMission = 0;
    int _missionIndex = 0;
    Ref<NewAcceptButtonScript> _nwaccptbtnInstance;

    void LockUnlockMission();
    void ClickFunction();
    void ChangeColorGreen();

    static void describe(ComponentType<MissionButtonScript>& t);

protected:
    void onCreate() override;
    void onStart() override;

private:
    // The job this button stands for (_currentCity, _missionIndex), or null if the catalogue has none.
    const Missions* buttonJob() const;
    void showTitleAndPrice();
};
