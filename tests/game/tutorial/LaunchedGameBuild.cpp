// The whole-game and play-screen fixtures live with the app shell's and the
// play screen's tests; the tutorial's tests build the same files.
#include "game/app/LaunchedGame.cpp"
#include "game/scene/PlayScreenFixture.cpp"
// The board model's driver looks ahead for the lesson's free play.
#include "support/board_model/BoardDriver.cpp"
