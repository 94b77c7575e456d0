#pragma once
// The level editor's place in the game, installed at start-up after the
// screens' factories:
//   - install(): the game screen makes an EditorMode for game type 1, and
//     scripted runs get the editor's steps (EditorScriptSteps.h);
//   - startInEditor(): the launch (its loading steps as ever) hands over to
//     the game screen with the editor instead of the main menu: game type
//     1, table key 2. The desktop host's --editor flag calls it; no menu
//     offers the editor.

class EditorFactories {
public:
    static void install();
    static void startInEditor();
};
