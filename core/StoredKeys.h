// Every key the game keeps in the settings store, with its type, the value a missing key is seeded
// with and the subsystem that writes it. Code names a key through here, never by its text, so the
// stored spelling of each key exists once; docs/stored_keys.md shows the same table, and a test
// holds the two together.
#pragma once
#include "platform/NumberText.h"

#include <array>
#include <string>
#include <string_view>

enum class StoredType { Int, Float, String };

// The folder whose code writes the key (the seeding writes included).
enum class StoredBy { Core, Garage, Jobs, Driving, Cameras, Menus, Services, Nobody };

struct StoredKey {
    const char* name; // the stored text, case-sensitive
    StoredType type;
    bool seeded; // written with `seed` by its first user when absent
    int seed;    // meaningful only when seeded
    StoredBy writer;

    // The store's calls take the key's text.
    operator std::string() const { return name; }
    std::string_view text() const { return name; }
};

namespace stored {

inline constexpr StoredKey ThisScene{"ThisScene", StoredType::Int, true, 0, StoredBy::Core};
inline constexpr StoredKey SpawnPoint{"SpawnPoint", StoredType::Int, true, 0, StoredBy::Jobs};
inline constexpr StoredKey ThisTruck{"ThisTruck", StoredType::Int, true, 0, StoredBy::Garage};
inline constexpr StoredKey Tutorial{"Tutorial", StoredType::Int, true, 1, StoredBy::Core};
inline constexpr StoredKey MyMoney{"MyMoney", StoredType::Int, true, 200, StoredBy::Garage};
inline constexpr StoredKey ControlsSet{"ControlsSet", StoredType::Int, true, 2, StoredBy::Driving};
inline constexpr StoredKey Preview{"Preview", StoredType::Int, true, 0, StoredBy::Core};
inline constexpr StoredKey Name{"name", StoredType::String, false, 0, StoredBy::Services};
inline constexpr StoredKey MapSelected{"MapSelected", StoredType::Int, true, 2, StoredBy::Jobs};
inline constexpr StoredKey XpPoints{"xpPoints", StoredType::Int, true, 0, StoredBy::Jobs};
inline constexpr StoredKey CurLvl{"curLvl", StoredType::Int, true, 0, StoredBy::Jobs};
inline constexpr StoredKey Con{"con", StoredType::Int, false, 0, StoredBy::Jobs};
inline constexpr StoredKey OfferAvail{"OFFER_AVAIL", StoredType::Int, false, 0, StoredBy::Services};
inline constexpr StoredKey OfferStart{"OFFER_START", StoredType::String, false, 0, StoredBy::Services};
inline constexpr StoredKey OfferDur{"OFFER_DUR", StoredType::Int, false, 0, StoredBy::Services};
inline constexpr StoredKey CoachMode{"CoachMode", StoredType::Int, false, 0, StoredBy::Garage};

// Achievement checkpoints and keys written but never read.
inline constexpr StoredKey CrTruck{"crTruck", StoredType::Int, true, 0, StoredBy::Jobs};
inline constexpr StoredKey Cash{"cash", StoredType::Float, true, 0, StoredBy::Jobs};
inline constexpr StoredKey Xpoints{"xpoints", StoredType::Float, true, 0, StoredBy::Jobs};
inline constexpr StoredKey Cautious5{"Cautious5", StoredType::Int, true, 0, StoredBy::Jobs};
inline constexpr StoredKey SecuredDrop{"SecuredDrop", StoredType::Int, true, 0, StoredBy::Jobs};
inline constexpr StoredKey DropCount{"DropCount", StoredType::Int, true, 0, StoredBy::Jobs};
inline constexpr StoredKey DropCountCity{"DropCountCity", StoredType::Int, true, 0, StoredBy::Jobs};
inline constexpr StoredKey PlayerName{"PlayerName", StoredType::String, false, 0, StoredBy::Nobody};
inline constexpr StoredKey FirstJobDone{"FirstJobDone", StoredType::Int, false, 0, StoredBy::Nobody};
inline constexpr StoredKey Twin{"twin", StoredType::Int, false, 0, StoredBy::Nobody};
inline constexpr StoredKey Whizz{"whizz", StoredType::Int, false, 0, StoredBy::Nobody};
inline constexpr StoredKey Expert{"expert", StoredType::Int, false, 0, StoredBy::Nobody};
inline constexpr StoredKey Secured{"Secured", StoredType::Int, false, 0, StoredBy::Nobody};
inline constexpr StoredKey FirstBuy{"FirstBuy", StoredType::Int, false, 0, StoredBy::Nobody};
inline constexpr StoredKey Buy3Bus{"Buy3Bus", StoredType::Int, false, 0, StoredBy::Nobody};

// The single keys in the order docs/stored_keys.md lists them.
inline constexpr std::array all{ThisScene,  SpawnPoint,  ThisTruck,   Tutorial,      MyMoney,    ControlsSet,
                                Preview,    Name,        MapSelected, XpPoints,      CurLvl,     Con,
                                OfferAvail, OfferStart,  OfferDur,    CoachMode, CrTruck,       Cash,       Xpoints,
                                Cautious5,  SecuredDrop, DropCount,   DropCountCity, PlayerName, FirstJobDone,
                                Twin,       Whizz,       Expert,      Secured,       FirstBuy,   Buy3Bus};

// ---- families: one key per truck or per job, named from its number ----

// "Truck0" to "Truck4": the remaining price of a catalogue truck, 0 once owned; seeded with the
// catalogue's price by the garage.
inline constexpr int kTruckPriceKeys = 5;
inline std::string truckPrice(size_t truck) {
    return "Truck" + std::to_string(truck);
}

// A job's unlock key is the decimal text of its key number; only its presence counts, and the jobs
// seed and write it with 1.
inline constexpr int kJobUnlockValue = 1;
inline std::string jobUnlock(int keyNumber) {
    return NumberText::of(keyNumber);
}
// The job buttons hold their number as a designer float; it is named the way the platform prints it.
inline std::string jobUnlock(float keyNumber) {
    return NumberText::of(keyNumber);
}

const char* typeName(StoredType type);
const char* writerName(StoredBy writer);

} // namespace stored

inline const char* stored::typeName(StoredType type) {
    switch (type) {
    case StoredType::Int:
        return "int";
    case StoredType::Float:
        return "float";
    case StoredType::String:
        return "string";
    }
    return "?";
}

inline const char* stored::writerName(StoredBy writer) {
    switch (writer) {
    case StoredBy::Core:
        return "core";
    case StoredBy::Garage:
        return "garage";
    case StoredBy::Jobs:
        return "jobs";
    case StoredBy::Driving:
        return "driving";
    case StoredBy::Cameras:
        return "cameras";
    case StoredBy::Menus:
        return "menus";
    case StoredBy::Services:
        return "services";
    case StoredBy::Nobody:
        return "never written";
    }
    return "?";
}
