#pragma once
// Steps a scripted run (the desktop host's --script) may use on the game
// screen, added at start-up with the screens' factories (a second install
// adds nothing). Test tooling, not part of play:
//
//   random-seed N       seeds the C library's generator (the rack's jitter,
//                       the balls' pictures), so a flow plays the same
//                       every run; use it before the game screen is made
//   expect-rolling      a shot is rolling on the game screen's table
//   expect-aiming       the balls rest and the player has the controls:
//                       the last shot was judged and the turn handed on
//   expect-spin X Y     the spin set for the next shot (within 0.01)
//   expect-tray N       N balls lie in the game screen's tray
//   expect-shots N      the level challenge has N shots left
//   expect-balls-left N the level challenge has N object balls to clear
//
// Each check fails with what it found, or when no game screen runs. The
// level challenge's own steps come with them (ChallengeScriptSteps.h).

class PlayScriptSteps {
public:
    static void install();
};
