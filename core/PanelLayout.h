// The panel layouts the central controller switches between. The scenes' controls pass the number
// (PanelSettings(int)); code names the layout. A number with no layout of its own, the values
// 2, 3, 12 and 17 included, only switches the routed panels off.
#pragma once

enum class PanelLayout : int {
    MenuHome = 0,
    Driving = 1,
    Pause = 4,
    Settings = 5,
    TimeOutResult = 6,
    GoodsResult = 7,
    JobComplete = 8,
    JobList = 9,
    StoreClosed = 10, // the store's own close: nothing comes back
    InfoToggle = 11,
    SteeringWheel = 13,
    SteeringButtons = 14,
    SteeringTilt = 15,
    Showroom = 16,
    SettingsSecond = 18, // a second control that opens the settings page
    GoodsDestroyed = 19,
    TimeOutWhileDriving = 20,
    BackToDriving = 21,
    BackToDrivingWithFuel = 22,
    BackToDrivingWithTime = 23,
    CityMap = 24,
    HideAll = 25, // page transitions and camera shows take the screen to themselves
    Loading = 26,
};
