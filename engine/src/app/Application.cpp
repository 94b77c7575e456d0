/*
 * Holds the process-wide application pointer and turns launch and focus events into calls of the
 * application's own hooks. launch() runs the start-up hook once and remembers its result. Until
 * then the background and foreground handlers do nothing; afterwards a shared flag makes their two
 * hooks alternate, whatever repeats arrive.
 */
#include "engine/Application.h"

#include <cctype>
#include <cstdlib>

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

namespace {
Application* g_application = nullptr;
}

Application::Application()
{
    if (g_application)
        logMessage(LogLevel::Error, "application: a second instance is not registered");
    else
        g_application = this;
}

Application::~Application()
{
    // Only the registered instance clears the pointer, so destroying a refused second one leaves
    // the first in place.
    if (g_application == this)
        g_application = nullptr;
}

Application* Application::getInstance() { return g_application; }

void Application::setAnimationInterval(float interval)
{
    Director::getInstance()->setAnimationInterval(interval);
}

bool Application::launch()
{
    if (!_launched) {
        // Set before the hook runs, so a launch() made from inside it does not start it again.
        _launched = true;
        _launchResult = applicationDidFinishLaunching();
        if (!_launchResult)
            logMessage(LogLevel::Error, "application: launch failed");
    }
    return _launchResult;
}

void Application::onFocusChanged(bool focused)
{
    if (focused)
        enterForeground();
    else
        enterBackground();
}

void Application::enterBackground()
{
    if (!_launched || _inBackground)
        return;
    _inBackground = true;
    applicationDidEnterBackground();
}

void Application::enterForeground()
{
    if (!_launched || !_inBackground)
        return;
    _inBackground = false;
    applicationWillEnterForeground();
}

std::string Application::getCurrentLanguageCode()
{
    const char* value = nullptr;
    // The first variable that is set and not empty wins: an empty LC_ALL with LANG=de_DE gives
    // "de".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (v && *v) {
            value = v;
            break;
        }
    }
    std::string code;
    // "pt_BR.UTF-8@euro" -> "pt": the letters before the territory, codeset or modifier.
    for (const char* p = value ? value : ""; *p && std::isalpha(static_cast<unsigned char>(*p)); ++p)
        code += char(std::tolower(static_cast<unsigned char>(*p)));
    // "C.UTF-8" shrinks to "c" and "POSIX" to "posix", which name no language, so both become
    // "en", as does having no variable set.
    if (code.size() < 2 || code.size() > 3 || code == "c" || code == "posix")
        return "en";
    return code;
}

}  // namespace engine
