#include "jobs/MapSelection.h"

#include "core/PlayManager.h"
#include "core/StoredKeys.h"

#include <array>

REGISTER_COMPONENT(MapSelection);

namespace {
constexpr std::array<int, 4> kCityOfPoint{1, 3, 0, 2};
const char* const kDrivingScene = "PlayOne";
} // namespace

void MapSelection::describe(ComponentType<MapSelection>& t) {
    // Before the central controller, whose start places the truck at the stored city.
    t.order(-10)
        .field("Selected", &MapSelection::Selected)
        .field("UnSelected", &MapSelection::UnSelected)
        .field("MapPoint", &MapSelection::MapPoint)
        .field("MapSelected", &MapSelection::MapSelected)
        .op("SelectPoint", &MapSelection::SelectPoint);
}

int MapSelection::cityOfPoint(int point) {
    if (point < 0 || point >= static_cast<int>(kCityOfPoint.size())) return -1;
    return kCityOfPoint[static_cast<size_t>(point)];
}

void MapSelection::onStart() {
    SettingsStore& store = Settings::store();
    if (SceneLoader::activeSceneName() != kDrivingScene) {
        if (store.hasKey(stored::MapSelected)) {
            MapSelected = store.getInt(stored::MapSelected);
        } else {
            MapSelected = 2;
            store.setInt(stored::MapSelected, 2);
        }
        // A stored value that names no point highlights nothing.
        show(MapSelected, Selected);
    } else {
        // The driving scene only reads the choice; it never seeds it.
        showAll(UnSelected);
    }
    MapSelected = store.getInt(stored::MapSelected);
    int city = cityOfPoint(MapSelected);
    if (city >= 0 && PlayManager::instance) PlayManager::instance->CitySelected(city);
}

void MapSelection::SelectPoint(int Num) {
    showAll(UnSelected);
    Settings::store().setInt(stored::MapSelected, Num);
    show(Num, Selected);
    if (SceneLoader::activeSceneName() == kDrivingScene) {
        if (ImageView* image = pointImage(Num)) image->setEnabled(true);
        Log::write("任务开始");
    }
    // The city itself changes with the next start of a map (the next scene load).
}

// Points outside the list, or missing from the page, are skipped.
ImageView* MapSelection::pointImage(int point) const {
    if (point < 0 || static_cast<size_t>(point) >= MapPoint.size()) return nullptr;
    return MapPoint[static_cast<size_t>(point)].get();
}

void MapSelection::show(int point, const Picture& look) {
    if (ImageView* image = pointImage(point)) image->picture = look;
}

void MapSelection::showAll(const Picture& look) {
    for (const Ref<ImageView>& image : MapPoint)
        if (image) image->picture = look;
}
