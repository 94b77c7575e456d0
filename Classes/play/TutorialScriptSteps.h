#pragma once
// Steps a scripted run (the desktop host's --script) may use in the
// tutorial, added at start-up with the screens' factories (a second install
// adds nothing). Test tooling, not part of play:
//
//   expect-tutorial-step N   the running game screen plays the tutorial and
//                            is at step N (0 aim, 1 shoot, 2 aim at the
//                            ball, 3 fine aim, 4 shoot)
//
// The check fails with the step it found, or when no tutorial runs.

class TutorialScriptSteps {
public:
    static void install();
};
