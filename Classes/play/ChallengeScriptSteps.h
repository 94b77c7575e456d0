#pragma once
// Steps a scripted run (the desktop host's --script) may use in the level
// challenge, installed with the game screen's own (PlayScriptSteps.h). Test
// tooling, not part of play:
//
//   start-level N        the level challenge on level N (1-based), as the
//                        level map's play does: through the loading screen
//   place-item KIND      lays an item of KIND (1 extra shot, 2 ball removed,
//                        4 aim hint, 8 two shots lost) in the pocket of the
//                        first suggested pot, planning it when there is none
//   shoot-hint           plays the first suggested pot through the screen's
//                        controls (a firm stroke, no spin) and watches which
//                        balls drop where
//   expect-hint-pot      the ball that shot named dropped into its pocket
//   expect-hint-lines N  the aim hint is armed and draws N shot paths
//
// Each fails with what it found, or when no level challenge runs.

class ChallengeScriptSteps {
public:
    static void install();
};
