#pragma once
// Steps a scripted run may use on the editor (test tooling, added by
// EditorFactories::install; a second install adds nothing). Ball numbers
// 0..15, 0 the cue ball; points in design units (the script's own) or, for
// -at steps, in table-area pixels:
//
//   expect-editor-state edit|test       the editor's state
//   expect-ball N red|white             the ball's mark from the layout check
//   expect-ball-on-screen N X Y TOL     the ball's centre within TOL of (X, Y)
//   expect-ball-at N X Y TOL            the same in table-area pixels
//   expect-off-table N                  the ball is off the table
//   expect-selected N...                exactly these balls are selected, in order
//   expect-export enabled|disabled      the export button
//   expect-history CURSOR COUNT         history position (from 1) and length
//   expect-guides USER UNDONE           user guides and undone ones
//   expect-on-guide N                   the ball lies on the newest user guide
//   expect-export-reads-back            the last export, read by the level
//                                       catalogue, is the layout on the table
//                                       (flags, cue ball, balls on the table
//                                       in number order, within 1e-6)
//
// Each fails with what it found, or when no editor runs.

class EditorScriptSteps {
public:
    static void install();
};
