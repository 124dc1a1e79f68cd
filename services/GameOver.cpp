/*
 * When enabled, logs and asks the live wrapper, if any, for an advert.
 */
#include "services/GameOver.h"

#include "services/AdEmpty.h"

REGISTER_COMPONENT(GameOver);

void GameOver::onEnable() {
    Log::write("游戏结束");
    if (AdEmpty::Instance) AdEmpty::Instance->ADShowChaPing();
}
