#pragma once
// Steps a scripted run (desktop/ScriptPlayer.h) can take on the main menu and
// the launch, and checks of what the lifecycle keeps:
//   exit-request                       the host's own request to quit (the
//                                      exit-request event, text 45): the
//                                      main menu asks first
//   expect-music playing|paused|stopped  the background music's state
//   expect-records-saved               no stored record has changes left,
//                                      and what is stored of each is what it
//                                      holds (running saves get a second)
// Installed with the screens' factories.

class MenuScriptSteps {
public:
    static void install();
};
