/*
 * Hides both result boards; Hero and Score make any not yet created.
 */
#include "results/ResultBoards.h"
#include "results/HeroWindow.h"
#include "results/ScoreWindow.h"
#include "shared/Client.h"

void HideResultBoards(Client& c) {
    c.Hero().hide();
    c.Score().hide();
}
