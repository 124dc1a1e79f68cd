// The goods-damage figure of a delivery and the careful-delivery count it feeds. Shared by the
// central controller's GetDamageFine and by a completion that must finish its books after the
// controller has gone.
#pragma once
#include "core/StoredKeys.h"
#include "platform/store/SettingsStore.h"

namespace goodsfigure {

// What the goods' condition h (100 = as loaded) adds to the job money C: 0 at 100, negative
// below, positive above.
inline float figure(float cash, float health) {
    return cash * health / 100.0f - cash;
}

// Counts a delivery whose figure is 0 under stored::Cautious5; the first one only creates the key.
inline void countCarefulDelivery(SettingsStore& store) {
    if (store.hasKey(stored::Cautious5))
        store.setInt(stored::Cautious5, store.getInt(stored::Cautious5) + 1);
    else
        store.setInt(stored::Cautious5, 0);
}

} // namespace goodsfigure
