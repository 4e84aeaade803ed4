// The whole-game fixture lives with the app shell's tests; the play screen's
// end-to-end tests build the same file.
#include "game/app/LaunchedGame.cpp"
