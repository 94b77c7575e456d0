/*
 * A subclass of Application logs each hook the base class calls, and the tests compare that log
 * with the order they expect. Focus changes before the launch leave no trace; after it they
 * alternate between background and foreground. Other tests cover which instance is registered, the
 * interval handed on to the Director and the language code. The language test rewrites
 * process-wide variables, so a guard object saves them first and puts them back when it leaves
 * scope.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/View.h"

using namespace engine;

namespace {

class TestApp : public Application {
public:
    std::vector<std::string> hooks;
    bool launchResult = true;
    void initGLContextAttrs() override
    {
        hooks.push_back("attrs");
        GLContextAttrs a;
        a.depthBits = 16;
        View::setGLContextAttrs(a);
    }
    bool applicationDidFinishLaunching() override
    {
        hooks.push_back("launch");
        return launchResult;
    }
    void applicationDidEnterBackground() override { hooks.push_back("background"); }
    void applicationWillEnterForeground() override { hooks.push_back("foreground"); }
};

struct EnvGuard {
    std::vector<std::pair<std::string, std::string>> saved;
    EnvGuard()
    {
        for (const char* n : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
            const char* v = std::getenv(n);
            // The "\x01" marks a variable that was not set. An empty string could not do that,
            // because a variable may be set to "" and must then come back as "".
            saved.emplace_back(n, v ? v : "\x01");
            unsetenv(n);
        }
    }
    ~EnvGuard()
    {
        for (auto& [n, v] : saved) {
            if (v == "\x01")
                unsetenv(n.c_str());
            else
                setenv(n.c_str(), v.c_str(), 1);
        }
    }
};

}  // namespace

TEST(Application, RegistersOneInstance)
{
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        TestApp app;
        EXPECT_EQ(Application::getInstance(), &app);
        // A second live application does not take over the registration. It is destroyed before
        // app, so its destructor runs while app is still the registered one.
        TestApp second;
        EXPECT_EQ(Application::getInstance(), &app);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(Application, FocusChangesDriveBackgroundAndForeground)
{
    TestApp app;
    app.onFocusChanged(false);  // before the launch: nothing
    app.initGLContextAttrs();
    EXPECT_EQ(View::getGLContextAttrs().depthBits, 16);
    EXPECT_TRUE(app.launch());
    EXPECT_TRUE(app.launch());  // runs once
    app.onFocusChanged(false);
    app.onFocusChanged(false);  // still in the background
    EXPECT_TRUE(app.isInBackground());
    app.onFocusChanged(true);
    app.onFocusChanged(true);
    app.onFocusChanged(false);
    // Nine calls give five entries: the early focus loss, the second launch and the two repeated
    // focus events add nothing.
    EXPECT_EQ(app.hooks, (std::vector<std::string>{"attrs", "launch", "background", "foreground", "background"}));
}

TEST(Application, FailedLaunchIsReported)
{
    TestApp app;
    app.launchResult = false;
    EXPECT_FALSE(app.launch());
    EXPECT_FALSE(app.launch());
    // The second call reports the same failure without running the hook again, so a failed launch
    // is not retried.
    EXPECT_EQ(app.hooks.size(), 1u);
}

TEST(Application, AnimationIntervalReachesTheDirector)
{
    TestApp app;
    app.setAnimationInterval(1.0f / 30.0f);
    EXPECT_FLOAT_EQ(Director::getInstance()->getAnimationInterval(), 1.0f / 30.0f);
}

TEST(Application, LanguageCodeComesFromTheEnvironment)
{
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "en"},
        {nullptr, nullptr, "de_DE.UTF-8", "de"},
        {nullptr, nullptr, "pt_BR", "pt"},
        {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", "fr"},
        {"es_ES@euro", "fr_FR", "de_DE", "es"},
        {"", nullptr, "it_IT", "it"},  // empty counts as unset
        {nullptr, nullptr, "C", "en"},
        {nullptr, nullptr, "POSIX", "en"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {nullptr, nullptr, "FIL_PH", "fil"},
    };
    EnvGuard guard;
    for (const auto& c : cases) {
        // A null value removes the variable and "" sets it to empty, which the "it" row needs to
        // be a case of its own.
        auto set = [](const char* n, const char* v) { v ? setenv(n, v, 1) : unsetenv(n); };
        set("LC_ALL", c.lcAll);
        set("LC_MESSAGES", c.lcMessages);
        set("LANG", c.lang);
        EXPECT_EQ(Application::getCurrentLanguageCode(), c.expected) << (c.lang ? c.lang : "-");
    }
}
