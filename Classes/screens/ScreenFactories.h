#pragma once
// Installs what the layers below ask the screens for, once at start-up
// before the launch: the first scene, the loading screen every screen
// switch goes through, and the popups the screen base makes (the exit
// confirmation). Until the launch loading screen exists, the launch runs
// the loading screen for the main menu.

class ScreenFactories {
public:
    static void install();
};
