#pragma once
// The application: where the engine enters the game.
//
// The game derives one class from Application and the host creates a single
// instance of it at start-up (the base constructor registers it; a second
// instance is refused with a log line and stays unregistered). The host then:
//   1. calls initGLContextAttrs() before it creates any drawing surface
//      (the game hands its attributes to View::setGLContextAttrs there);
//   2. calls launch(), which runs applicationDidFinishLaunching() once;
//   3. runs the frame loop, and reports the window's focus with
//      onFocusChanged(): losing it sends the game to the background
//      (applicationDidEnterBackground), regaining it brings the game back
//      (applicationWillEnterForeground).
// Only real changes reach the hooks: a second focus loss while in the
// background, or any focus change before the launch, does nothing. Every
// hook runs on the engine thread.

#include <string>

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();

    // The registered instance, or null.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    // True when the launch succeeded.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The frame interval, in seconds; the base hands it to the Director.
    virtual void setAnimationInterval(float interval);

    // Runs the launch hook once; later calls return its first result.
    bool launch();
    bool isLaunched() const { return _launched; }
    bool isInBackground() const { return _inBackground; }
    void onFocusChanged(bool focused);
    void enterBackground();
    void enterForeground();

    // The user's language as a lower-case ISO 639 code ("en", "de", "pt"),
    // from $LC_ALL, $LC_MESSAGES or $LANG, the first one set and not empty;
    // "en" for the C/POSIX locale or when none is set.
    static std::string getCurrentLanguageCode();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

private:
    bool _launched = false;
    bool _launchResult = false;
    bool _inBackground = false;
};

}  // namespace engine
