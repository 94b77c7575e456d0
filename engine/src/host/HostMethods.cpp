#include "engine/HostBridgeJni.h"

#include "engine/Log.h"

namespace engine {

namespace {

std::mutex g_tableMutex;
std::shared_ptr<HostMethodTable> g_table;

// Does the argument fit the signature's kind letter?
bool fits(const HostArg& a, char kind)
{
    switch (kind) {
    case 'I': return std::holds_alternative<int32_t>(a);
    case 'J': return std::holds_alternative<int64_t>(a) || std::holds_alternative<int32_t>(a);
    case 'Z': return std::holds_alternative<bool>(a);
    case 'F': return std::holds_alternative<float>(a);
    case 'D': return std::holds_alternative<double>(a) || std::holds_alternative<float>(a);
    case 'L': return std::holds_alternative<std::string>(a);
    default: return false;
    }
}

// Calls the method when the arguments fit its signature and its result kind is one of `results`.
bool invoke(const HostMethodInfo& info, std::initializer_list<HostArg> args, const char* results,
            const char* what, int64_t& result)
{
    result = 0;
    if (!info.table || info.methodId == 0) {
        logMessage(LogLevel::Error, "host: %s call without a method", what);
        return false;
    }
    std::string kinds;
    char resultKind = 0;
    if (!HostMethods::parseSignature(info.signature, kinds, resultKind)) {
        logMessage(LogLevel::Error, "host: unsupported signature \"%s\"", info.signature.c_str());
        return false;
    }
    if (std::string(results).find(resultKind) == std::string::npos) {
        logMessage(LogLevel::Error, "host: %s call of a method with signature \"%s\"", what, info.signature.c_str());
        return false;
    }
    if (kinds.size() != args.size()) {
        logMessage(LogLevel::Error, "host: %zu arguments for signature \"%s\"", args.size(), info.signature.c_str());
        return false;
    }
    std::vector<HostArg> converted;
    size_t i = 0;
    for (const HostArg& a : args) {
        char k = kinds[i++];
        if (!fits(a, k)) {
            logMessage(LogLevel::Error, "host: argument %zu does not fit signature \"%s\"", i, info.signature.c_str());
            return false;
        }
        // Widen to the signature's kind, as the JNI varargs call would.
        if (k == 'J' && std::holds_alternative<int32_t>(a))
            converted.emplace_back(int64_t(std::get<int32_t>(a)));
        else if (k == 'D' && std::holds_alternative<float>(a))
            converted.emplace_back(double(std::get<float>(a)));
        else
            converted.push_back(a);
    }
    result = info.table->call(info.methodId, converted);
    return true;
}

}  // namespace

std::shared_ptr<HostMethodTable> HostMethods::setMethodTable(std::shared_ptr<HostMethodTable> table)
{
    std::lock_guard<std::mutex> lock(g_tableMutex);
    g_table.swap(table);
    return table;
}

std::shared_ptr<HostMethodTable> HostMethods::getMethodTable()
{
    std::lock_guard<std::mutex> lock(g_tableMutex);
    return g_table;
}

bool HostMethods::parseSignature(const std::string& sig, std::string& argKinds, char& resultKind)
{
    static const std::string kString = "Ljava/lang/String;";
    argKinds.clear();
    resultKind = 0;
    if (sig.empty() || sig[0] != '(')
        return false;
    size_t i = 1;
    while (i < sig.size() && sig[i] != ')') {
        char c = sig[i];
        if (c == 'I' || c == 'J' || c == 'Z' || c == 'F' || c == 'D') {
            argKinds += c;
            ++i;
        } else if (sig.compare(i, kString.size(), kString) == 0) {
            argKinds += 'L';
            i += kString.size();
        } else {
            return false;
        }
    }
    if (i + 2 != sig.size())  // ')' and exactly one result letter
        return false;
    char r = sig[i + 1];
    if (r != 'V' && r != 'I' && r != 'Z' && r != 'J')
        return false;
    resultKind = r;
    return true;
}

bool HostMethods::getStaticMethodInfo(HostMethodInfo& info, const std::string& className,
                                      const std::string& methodName, const std::string& signature)
{
    info = HostMethodInfo();
    auto table = getMethodTable();
    if (!table) {
        logMessage(LogLevel::Error, "host: no host method table; %s%s not found", methodName.c_str(), signature.c_str());
        return false;
    }
    HostMethodId id = table->findStaticMethod(className, methodName, signature);
    if (id == 0) {
        logMessage(LogLevel::Error, "host: %s has no static method %s%s", className.c_str(), methodName.c_str(),
                   signature.c_str());
        return false;
    }
    info.table = std::move(table);
    info.methodId = id;
    info.signature = signature;
    return true;
}

void HostMethods::callStaticVoidMethod(const HostMethodInfo& info, std::initializer_list<HostArg> args)
{
    int64_t ignored;
    invoke(info, args, "V", "void", ignored);
}

int32_t HostMethods::callStaticIntMethod(const HostMethodInfo& info, std::initializer_list<HostArg> args)
{
    int64_t r;
    return invoke(info, args, "I", "int", r) ? int32_t(r) : 0;
}

bool HostMethods::callStaticBooleanMethod(const HostMethodInfo& info, std::initializer_list<HostArg> args)
{
    int64_t r;
    return invoke(info, args, "Z", "boolean", r) && r != 0;
}

void HostMethods::releaseMethodInfo(HostMethodInfo& info)
{
    if (info.table && info.methodId != 0)
        info.table->release(info.methodId);
    info = HostMethodInfo();
}

// --- HostMethodRegistry

void HostMethodRegistry::add(const std::string& className, const std::string& name, const std::string& signature,
                             Method fn)
{
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& e : _entries)
        if (e.fn && e.className == className && e.name == name && e.signature == signature) {
            e.fn = std::move(fn);
            return;
        }
    _entries.push_back({className, name, signature, std::move(fn)});
}

void HostMethodRegistry::remove(const std::string& className, const std::string& name, const std::string& signature)
{
    std::lock_guard<std::mutex> lock(_mutex);
    for (auto& e : _entries)
        if (e.className == className && e.name == name && e.signature == signature)
            e.fn = nullptr;
}

HostMethodId HostMethodRegistry::findStaticMethod(const std::string& className, const std::string& name,
                                                  const std::string& signature)
{
    std::lock_guard<std::mutex> lock(_mutex);
    for (size_t i = 0; i < _entries.size(); ++i) {
        const auto& e = _entries[i];
        if (e.fn && e.className == className && e.name == name && e.signature == signature)
            return HostMethodId(i + 1);
    }
    return 0;
}

const HostMethodRegistry::Entry* HostMethodRegistry::entry(HostMethodId method) const
{
    if (method == 0 || method > _entries.size())
        return nullptr;
    const Entry& e = _entries[method - 1];
    return e.fn ? &e : nullptr;
}

int64_t HostMethodRegistry::call(HostMethodId method, const std::vector<HostArg>& args)
{
    Method fn;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (const Entry* e = entry(method))
            fn = e->fn;
    }
    // Called outside the lock: a host method may call back into the table.
    return fn ? fn(args) : 0;
}

// --- RecordingHostMethodTable

void RecordingHostMethodTable::addVoid(const std::string& name, const std::string& signature,
                                       const std::string& className)
{
    add(className, name, signature, [](const std::vector<HostArg>&) { return int64_t(0); });
}

void RecordingHostMethodTable::addInt(const std::string& name, int32_t result, const std::string& signature,
                                      const std::string& className)
{
    add(className, name, signature, [result](const std::vector<HostArg>&) { return int64_t(result); });
}

HostMethodId RecordingHostMethodTable::findStaticMethod(const std::string& className, const std::string& name,
                                                        const std::string& signature)
{
    HostMethodId id = HostMethodRegistry::findStaticMethod(className, name, signature);
    std::lock_guard<std::mutex> lock(_mutex);
    ++_lookups;
    if (id == 0)
        ++_failedLookups;
    return id;
}

int64_t RecordingHostMethodTable::call(HostMethodId method, const std::vector<HostArg>& args)
{
    {
        std::lock_guard<std::mutex> lock(_mutex);
        if (const Entry* e = entry(method))
            _calls.push_back({e->className, e->name, e->signature, args});
    }
    return HostMethodRegistry::call(method, args);
}

void RecordingHostMethodTable::release(HostMethodId)
{
    std::lock_guard<std::mutex> lock(_mutex);
    ++_releases;
}

std::vector<RecordingHostMethodTable::Call> RecordingHostMethodTable::calls() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _calls;
}

std::vector<std::string> RecordingHostMethodTable::calledNames() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    std::vector<std::string> names;
    for (const auto& c : _calls)
        names.push_back(c.name);
    return names;
}

int RecordingHostMethodTable::lookups() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _lookups;
}

int RecordingHostMethodTable::failedLookups() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _failedLookups;
}

int RecordingHostMethodTable::releases() const
{
    std::lock_guard<std::mutex> lock(_mutex);
    return _releases;
}

void RecordingHostMethodTable::clear()
{
    std::lock_guard<std::mutex> lock(_mutex);
    _calls.clear();
    _lookups = _failedLookups = _releases = 0;
}

}  // namespace engine
