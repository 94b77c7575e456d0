#pragma once
// Installs what the layers below ask the screens for, at start-up before
// the launch (installing again does no harm): the first scene (the launch
// loading screen), the loading screen every screen switch goes through, and
// the popups the screen base makes (the exit confirmation, the options, the
// rating dialog, the game screen's mode panel) and those of the game screen
// (the in-game menu and the result). Scripted runs name the running screen
// by its kind and get the step `wait-loads`: it blocks until every image
// asked of the texture loader is decoded and the file tasks (the launch's
// asset check) have ended (their screen takes them in at the next frame);
// the menu's, the map's and the developer's steps (MenuScriptSteps.h,
// MapScriptSteps.h, DeveloperScriptSteps.h).

class ScreenFactories {
public:
    static void install();
};
