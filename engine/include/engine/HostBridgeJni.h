#pragma once
// Calls into the host activity, and the host's calls back into the library.
//
// On a phone the host is a Java activity reached over JNI: the game looks a
// static method up by class, name and JNI signature, then calls it. Here the
// same two steps go through a HostMethodTable, which the host installs at
// start-up: the desktop host's table (desktop/DesktopHost.h), a recording
// table in tests, or later a table that forwards to a real JNI environment.
//
//     HostMethodInfo info;
//     if (HostMethods::getStaticMethodInfo(info, cls, "hostIsRewardedReady", "(I)I")) {
//         int ready = HostMethods::callStaticIntMethod(info, {0});
//         HostMethods::releaseMethodInfo(info);
//     }
//
// Lookup fails (false) when no table is installed or the table has no method
// of that class, name and signature. A call checks the arguments against the
// signature first (count and kind; supported kinds: I int, J long, Z boolean,
// F float, D double, Ljava/lang/String; string, and V / I / Z / J results); a
// mismatch is logged and nothing is called (an int call then answers 0),
// where real JNI would crash.
//
// The host's calls into the library are the four plain exported functions
// below. Each may come from any thread (the host's own). Three of them only
// post their work to the engine thread, where the game's handler runs at the
// next tick; the rewarded-video result calls its handler at once, on the
// calling thread. The game installs its handlers with setHostEntryHandlers();
// an entry without a handler does nothing.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <variant>
#include <vector>

namespace engine {

// The host activity's class path, the same on every platform of this game.
inline constexpr const char* kHostActivityClass = "org/billiards/game/HostActivity";

using HostArg = std::variant<int32_t, int64_t, bool, float, double, std::string>;
using HostMethodId = uint64_t;  // 0: none

// A host's static methods. Implementations must be callable from the engine thread.
class HostMethodTable {
public:
    virtual ~HostMethodTable() = default;
    // 0 when the class has no such method.
    virtual HostMethodId findStaticMethod(const std::string& className, const std::string& name,
                                          const std::string& signature) = 0;
    // The arguments match the method's signature (checked by HostMethods).
    // The result of a void method is ignored.
    virtual int64_t call(HostMethodId method, const std::vector<HostArg>& args) = 0;
    // The handle is no longer used (JNI: the local class reference is deleted).
    virtual void release(HostMethodId /*method*/) {}
};

// A table of std::function methods, keyed by class, name and signature.
class HostMethodRegistry : public HostMethodTable {
public:
    using Method = std::function<int64_t(const std::vector<HostArg>&)>;

    void add(const std::string& className, const std::string& name, const std::string& signature, Method fn);
    void remove(const std::string& className, const std::string& name, const std::string& signature);

    HostMethodId findStaticMethod(const std::string& className, const std::string& name,
                                  const std::string& signature) override;
    int64_t call(HostMethodId method, const std::vector<HostArg>& args) override;

protected:
    struct Entry {
        std::string className, name, signature;
        Method fn;
    };
    const Entry* entry(HostMethodId method) const;  // call under _mutex
    mutable std::mutex _mutex;
    std::vector<Entry> _entries;  // id = index + 1; removed entries keep their slot, empty
};

// For tests: a registry that records every lookup and call. Methods added
// with addVoid/addInt just record and answer.
class RecordingHostMethodTable : public HostMethodRegistry {
public:
    struct Call {
        std::string className, name, signature;
        std::vector<HostArg> args;
    };
    void addVoid(const std::string& name, const std::string& signature = "()V",
                 const std::string& className = kHostActivityClass);
    void addInt(const std::string& name, int32_t result, const std::string& signature = "(I)I",
                const std::string& className = kHostActivityClass);

    HostMethodId findStaticMethod(const std::string& className, const std::string& name,
                                  const std::string& signature) override;
    int64_t call(HostMethodId method, const std::vector<HostArg>& args) override;
    void release(HostMethodId method) override;

    std::vector<Call> calls() const;
    std::vector<std::string> calledNames() const;
    int lookups() const;
    int failedLookups() const;
    int releases() const;
    void clear();

private:
    std::vector<Call> _calls;
    int _lookups = 0, _failedLookups = 0, _releases = 0;
};

struct HostMethodInfo {
    std::shared_ptr<HostMethodTable> table;
    HostMethodId methodId = 0;
    std::string signature;
};

class HostMethods {
public:
    // Installs the host's table (null removes it). Returns the previous one.
    static std::shared_ptr<HostMethodTable> setMethodTable(std::shared_ptr<HostMethodTable> table);
    static std::shared_ptr<HostMethodTable> getMethodTable();

    static bool getStaticMethodInfo(HostMethodInfo& info, const std::string& className,
                                    const std::string& methodName, const std::string& signature);
    static void callStaticVoidMethod(const HostMethodInfo& info, std::initializer_list<HostArg> args = {});
    static int32_t callStaticIntMethod(const HostMethodInfo& info, std::initializer_list<HostArg> args = {});
    static bool callStaticBooleanMethod(const HostMethodInfo& info, std::initializer_list<HostArg> args = {});
    // Lets the table drop the handle; info is emptied.
    static void releaseMethodInfo(HostMethodInfo& info);

    // Parses a JNI method signature into argument kinds and a result kind
    // (one letter each, 'L' for a string). False for anything unsupported.
    static bool parseSignature(const std::string& signature, std::string& argKinds, char& resultKind);
};

// What the game does when the host calls in. Set once at launch; may be replaced.
struct HostEntryHandlers {
    std::function<void()> requestOverlay;                 // engine thread
    std::function<void()> startupAdFinished;              // engine thread
    std::function<void()> hostSignal;                     // engine thread
    std::function<void(int32_t, int32_t)> rewardedResult; // the calling (host) thread
};
void setHostEntryHandlers(HostEntryHandlers handlers);

// Stand-ins for JNIEnv* and the activity's jclass/jobject; unused on the desktop.
struct HostEnv;
using HostObject = void*;

}  // namespace engine

// The host's calls into the library. Safe from any thread.
extern "C" {
__attribute__((visibility("default"))) void nativeRequestOverlay(engine::HostEnv* env, engine::HostObject self);
__attribute__((visibility("default"))) void nativeStartupAdFinished(engine::HostEnv* env, engine::HostObject self);
__attribute__((visibility("default"))) void nativeHostSignal(engine::HostEnv* env, engine::HostObject self);
__attribute__((visibility("default"))) void nativeRewardedResult(engine::HostEnv* env, engine::HostObject self,
                                                                  int32_t first, int32_t second);
}
