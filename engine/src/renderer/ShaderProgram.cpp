/*
 * Turns shader sources into programs, keeps them by name and stores the uniform values that draws
 * use with them. A program goes through initWithSources(), link() and updateUniforms() in that
 * order. Without a GL context, marked by generation 0, non-empty sources are accepted as written
 * and buildOnDevice() can make the GL objects later. ShaderCache loads the built-in programs on
 * first use, and a ProgramState pairs a retained program with its own values, asking for a redraw
 * when one changes.
 */
#include "engine/ShaderProgram.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Texture2D.h"
#include "renderer/GLDevice.h"

namespace engine {
namespace {

// The two built-in vertex stages differ only in the matrix they apply (MATRIX).
const char* kVertexTemplate = R"(attribute vec4 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 MATRIX;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = MATRIX * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
}
)";

// Replaces each MATRIX in the template, in the declaration and in the use. The search resumes at
// the start of the inserted name, so that name must not contain MATRIX itself; the match is
// case-sensitive, so u_MVPMatrix is fine.
std::string vertexSource(const std::string& matrix)
{
    const std::string placeholder = "MATRIX";
    std::string source = kVertexTemplate;
    for (size_t at = source.find(placeholder); at != std::string::npos; at = source.find(placeholder, at))
        source.replace(at, placeholder.size(), matrix);
    return source;
}
// The order of these definitions matters: the strings must exist before the pointers into them are
// taken, and the pointers before kBuiltins copies them. The strings are const, so the pointers
// stay valid.
const std::string kVertexMVPSource = vertexSource("u_MVPMatrix");
const std::string kVertexNoMVPSource = vertexSource("u_PMatrix");
const char* const kVertexMVP = kVertexMVPSource.c_str();
const char* const kVertexNoMVP = kVertexNoMVPSource.c_str();

const char* kFragmentTextureColor = R"(precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";

const char* kFragmentColor = R"(precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

// The weights add up to 1, so white stays white, while pure red becomes 0.299 grey. Alpha is kept,
// and the vertex colour tints the grey result.
const char* kFragmentGrayscale = R"(precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    vec4 c = texture2D(u_texture, v_texCoord);
    float g = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = v_fragmentColor * vec4(g, g, g, c.a);
}
)";

// Stencil shapes: fragments under the threshold do not mark the stencil.
const char* kFragmentAlphaTest = R"(precision mediump float;
varying lowp vec4 v_fragmentColor;
varying mediump vec2 v_texCoord;
uniform sampler2D u_texture;
uniform float u_alphaValue;
void main()
{
    vec4 c = texture2D(u_texture, v_texCoord);
    if (c.a <= u_alphaValue) discard;
    gl_FragColor = v_fragmentColor * c;
}
)";

// The cache's own programs, added on first use and rebuilt in place on reload.
struct Builtin {
    const char* name;
    const char* vs;
    const char* fs;
};
// Only the first entry uses the MVP stage, so Renderer::canBatch() refuses to join its draws;
// those of the other entries can share a batch.
const Builtin kBuiltins[] = {
    {ShaderProgram::POSITION_TEXTURE_COLOR, kVertexMVP, kFragmentTextureColor},
    {ShaderProgram::POSITION_TEXTURE_COLOR_NO_MVP, kVertexNoMVP, kFragmentTextureColor},
    {ShaderProgram::POSITION_COLOR_NO_MVP, kVertexNoMVP, kFragmentColor},
    {ShaderProgram::GRAYSCALE, kVertexNoMVP, kFragmentGrayscale},
    {ShaderProgram::ALPHA_TEST_NO_MVP, kVertexNoMVP, kFragmentAlphaTest},
};

std::string shaderLog(GLuint object, bool program)
{
    GLint len = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &len);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &len);
    // The length GL reports includes the closing zero, so 1 still means an empty log.
    if (len <= 1) return {};
    std::string s(static_cast<size_t>(len), '\0');
    if (program)
        glGetProgramInfoLog(object, len, nullptr, s.data());
    else
        glGetShaderInfoLog(object, len, nullptr, s.data());
    while (!s.empty() && (s.back() == '\0' || s.back() == '\n')) s.pop_back();
    return s;
}

// Returns 0 on failure, with the reason in log and the shader object already deleted. On success
// log is left untouched and the caller owns the shader.
GLuint compile(GLenum type, const std::string& src, std::string& log)
{
    GLuint sh = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(sh, 1, &p, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        log = shaderLog(sh, false);
        logMessage(LogLevel::Error, "shader: %s shader failed to compile:\n%s",
                   type == GL_VERTEX_SHADER ? "vertex" : "fragment", log.c_str());
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

// Allocated once and never destroyed, so no destructor runs at exit while other objects may still
// use the table. Each state retains the program that is its key, so a key's address cannot be
// reused while its entry exists.
std::map<ShaderProgram*, ProgramState*>& sharedStates()
{
    static auto* states = new std::map<ShaderProgram*, ProgramState*>();
    return *states;
}

}  // namespace

const char* uniformTypeName(UniformType t)
{
    switch (t) {
    case UniformType::Float: return "float";
    case UniformType::Int: return "int";
    case UniformType::Vec2: return "vec2";
    case UniformType::Vec3: return "vec3";
    case UniformType::Vec4: return "vec4";
    case UniformType::Mat4: return "mat4";
    case UniformType::Texture: return "sampler2D";
    }
    // Reached only by a value outside the enum, as each named type returns above.
    return "?";
}

const char* ShaderProgram::vertexSourcePositionTextureColor() { return kVertexMVP; }
const char* ShaderProgram::vertexSourcePositionTextureColorNoMVP() { return kVertexNoMVP; }
const char* ShaderProgram::fragmentSourcePositionTextureColor() { return kFragmentTextureColor; }
const char* ShaderProgram::fragmentSourcePositionColor() { return kFragmentColor; }
const char* ShaderProgram::fragmentSourceGrayscale() { return kFragmentGrayscale; }
const char* ShaderProgram::fragmentSourceAlphaTest() { return kFragmentAlphaTest; }

// The result is autoreleased: retain it to keep it. On failure the half-built program is deleted
// and null is returned, with the cause in the error log.
ShaderProgram* ShaderProgram::createWithSources(const std::string& vertexSource, const std::string& fragmentSource)
{
    auto* p = new (std::nothrow) ShaderProgram();
    if (p && p->initWithSources(vertexSource, fragmentSource) && p->link()) {
        p->updateUniforms();
        p->autorelease();
        return p;
    }
    delete p;
    return nullptr;
}

bool ShaderProgram::checkGLError(const char* where) { return gldevice::checkError(where); }

ShaderProgram::ShaderProgram() = default;

ShaderProgram::~ShaderProgram()
{
    releaseDevice();
}

void ShaderProgram::releaseDevice()
{
    gldevice::deleteProgram(_device.program, _device.vertexShader, _device.fragmentShader, _device.generation);
    // Clears the handles, so a second call, such as the one from the destructor, does not delete
    // the same objects twice. It also clears the failed mark, which allows another build.
    _device = DeviceHandle{};
}

// Empties the program but keeps the object, so pointers to it in the cache and in program states
// stay valid while reloadDefaultPrograms() fills it again.
void ShaderProgram::reset()
{
    releaseDevice();
    _vertexSource.clear();
    _fragmentSource.clear();
    _usesMVP = false;
    _lastLog.clear();
    _linked = false;
    _uniforms.clear();
}

bool ShaderProgram::initWithSources(const std::string& vertexSource, const std::string& fragmentSource)
{
    // GL objects of an earlier build go first, so the program can be given new sources at any
    // time; it needs link() again afterwards.
    releaseDevice();
    _linked = false;
    _lastLog.clear();
    _vertexSource = vertexSource;
    _fragmentSource = fragmentSource;
    // Read from the text, so the answer is there even without GL. Renderer::canBatch() relies on
    // it.
    _usesMVP = _vertexSource.find("u_MVPMatrix") != std::string::npos;
    if (vertexSource.empty() || fragmentSource.empty()) {
        _lastLog = "empty shader source";
        logMessage(LogLevel::Error, "shader: %s", _lastLog.c_str());
        return false;
    }
    // Without a context nothing is compiled; the device handle stays empty, and that is how link()
    // later sees that the shaders are still to be made.
    if (uint64_t gen = gldevice::currentGeneration()) {
        std::string log;
        GLuint vs = compile(GL_VERTEX_SHADER, _vertexSource, log);
        // The fragment shader is tried only after the vertex shader compiled, so log holds the one
        // error that stopped the build.
        GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, _fragmentSource, log) : 0;
        if (!vs || !fs) {
            if (vs) glDeleteShader(vs);
            _lastLog = log;
            // Failure is stored with its generation, so buildOnDevice() does not try the same
            // sources again in this context.
            _device.failed = true;
            _device.generation = gen;
            return false;
        }
        _device.vertexShader = vs;
        _device.fragmentShader = fs;
        _device.generation = gen;
    }
    return true;
}

bool ShaderProgram::link()
{
    if (_vertexSource.empty() || _fragmentSource.empty()) return false;
    uint64_t gen = gldevice::currentGeneration();
    if (!gen) {
        // No GL: accepted as written; GL checks it on first use.
        _linked = true;
        return true;
    }
    // The shaders may be absent or come from another context, for example when the sources were
    // set before GL was up. They are compiled again here before linking.
    if (_device.generation != gen || !_device.vertexShader) {
        // Passed as copies, because initWithSources() takes references and assigns to these same
        // members.
        if (!initWithSources(std::string(_vertexSource), std::string(_fragmentSource))) return false;
    }
    GLuint prog = glCreateProgram();
    glAttachShader(prog, _device.vertexShader);
    glAttachShader(prog, _device.fragmentShader);
    // Attribute slots take effect only at link time, so they are bound before it. Each program
    // linked here gets the same slots: 0 position, 1 colour, 2 texture coordinate.
    glBindAttribLocation(prog, 0, "a_position");
    glBindAttribLocation(prog, 1, "a_color");
    glBindAttribLocation(prog, 2, "a_texCoord");
    glLinkProgram(prog);
    GLint ok = 0;
    glGetProgramiv(prog, GL_LINK_STATUS, &ok);
    if (!ok) {
        // The log must be read before the program object is deleted. The two shaders stay in
        // _device until releaseDevice() deletes them.
        _lastLog = shaderLog(prog, true);
        logMessage(LogLevel::Error, "shader: program failed to link:\n%s", _lastLog.c_str());
        glDeleteProgram(prog);
        _device.failed = true;
        _linked = false;
        return false;
    }
    _device.program = prog;
    _device.failed = false;
    _linked = true;
    return true;
}

bool ShaderProgram::buildOnDevice(uint64_t generation)
{
    // One attempt per generation: a finished program returns true and a failed one false without
    // compiling again. A new generation gets past this line and rebuilds.
    if (_device.generation == generation && (_device.program || _device.failed)) return _device.program != 0;
    if (_vertexSource.empty()) return false;
    // A stale handle belongs to a context that is gone.
    releaseDevice();
    bool ok = initWithSources(std::string(_vertexSource), std::string(_fragmentSource)) && link();
    if (ok) updateUniforms();
    // Set on failure as well; together with the failed mark it makes the early return above work
    // on the next call.
    _device.generation = generation;
    if (!ok) _device.failed = true;
    return ok;
}

void ShaderProgram::parseUniformsFromSource()
{
    // Without a GL program the uniforms come from the declarations in the
    // sources: "uniform [precision] type name[, name...];".
    auto isWord = [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; };
    // Both stages are scanned into one list, and a name declared in both is added once.
    for (const std::string* src : {&_vertexSource, &_fragmentSource}) {
        const std::string& s = *src;
        size_t pos = 0;
        while ((pos = s.find("uniform", pos)) != std::string::npos) {
            // The keyword must stand alone: neither "myuniform" nor "uniforms" counts as a
            // declaration.
            const bool starts = pos == 0 || !isWord(s[pos - 1]);
            pos += 7;
            if (!starts || pos >= s.size() || isWord(s[pos])) continue;
            size_t semi = s.find(';', pos);
            if (semi == std::string::npos) break;
            // For "uniform mediump vec4 a, b[4];" the words become mediump, vec4, a, a comma and
            // b. The precision is skipped, vec4 is the type, and a and b are added as names.
            std::vector<std::string> words;
            std::string word;
            for (size_t i = pos; i <= semi; ++i) {
                char ch = s[i];
                if (isWord(ch)) {
                    word += ch;
                    continue;
                }
                if (!word.empty()) words.push_back(word);
                word.clear();
                // Without a closing bracket find() gives npos, and the minimum keeps the scan
                // inside this declaration, so it still ends on the semicolon.
                if (ch == '[') i = std::min(s.find(']', i), semi - 1);  // array size is not a name
                if (ch == ',') words.push_back(",");
            }
            size_t w = 0;
            if (w < words.size() && (words[w] == "lowp" || words[w] == "mediump" || words[w] == "highp")) ++w;
            if (w >= words.size()) continue;
            // The type is kept as spelled in the source. The location is -1, because only a linked
            // GL program has one.
            const std::string type = words[w++];
            for (; w < words.size(); ++w)
                if (words[w] != "," && !findUniform(words[w])) _uniforms.push_back({words[w], type, -1});
            pos = semi + 1;
        }
    }
}

void ShaderProgram::updateUniforms()
{
    _uniforms.clear();
    // A program from another generation cannot be queried in this context, so it falls back to the
    // source text as well.
    if (!_device.program || _device.generation != gldevice::currentGeneration()) {
        parseUniformsFromSource();
        return;
    }
    GLint count = 0;
    glGetProgramiv(_device.program, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(_device.program, static_cast<GLuint>(i), sizeof name, &len, &size, &type, name);
        std::string n(name, static_cast<size_t>(len));
        // GL reports an array as "u_items[0]"; cutting at the bracket leaves "u_items", the same
        // name the source parser yields and findUniform() looks for.
        if (auto br = n.find('['); br != std::string::npos) n.resize(br);
        const char* t = "?";
        switch (type) {
        case GL_FLOAT: t = "float"; break;
        case GL_FLOAT_VEC2: t = "vec2"; break;
        case GL_FLOAT_VEC3: t = "vec3"; break;
        case GL_FLOAT_VEC4: t = "vec4"; break;
        case GL_FLOAT_MAT4: t = "mat4"; break;
        case GL_FLOAT_MAT3: t = "mat3"; break;
        case GL_INT: t = "int"; break;
        case GL_BOOL: t = "bool"; break;
        case GL_SAMPLER_2D: t = "sampler2D"; break;
        default: break;
        }
        _uniforms.push_back({n, t, glGetUniformLocation(_device.program, n.c_str())});
    }
}

// The pointer leads into _uniforms, so it goes stale when updateUniforms() or reset() rebuilds the
// list. An unknown name gives null.
const ShaderProgram::UniformInfo* ShaderProgram::findUniform(const std::string& name) const
{
    for (const auto& u : _uniforms)
        if (u.name == name) return &u;
    return nullptr;
}

// ---------------------------------------------------------------------------

ShaderCache* ShaderCache::getInstance()
{
    static auto* cache = new ShaderCache();  // never destroyed, like the GL objects it names
    return cache;
}

void ShaderCache::ensureDefaults() const
{
    if (_defaultsLoaded) return;
    // Raised whatever the loop yields: a built-in that fails to build is left out and not tried
    // again on each lookup, only after purge().
    _defaultsLoaded = true;
    for (const auto& b : kBuiltins) {
        if (_programs.contains(b.name)) continue;
        auto* p = new ShaderProgram();
        if (p->initWithSources(b.vs, b.fs) && p->link()) {
            p->updateUniforms();
            _programs.insert(b.name, p);
        }
        // Drops the creation reference. An inserted program lives on through the cache, a failed
        // one goes away here.
        p->release();
    }
}

ShaderProgram* ShaderCache::getProgram(std::string_view name) const
{
    ensureDefaults();
    return _programs.find(name);
}

void ShaderCache::addProgram(ShaderProgram* program, const std::string& name)
{
    if (!program) return;
    // The built-ins load first, so they are already in place when the new program is inserted.
    ensureDefaults();
    _programs.insert(name, program);
}

void ShaderCache::removeProgram(const std::string& name) { _programs.erase(name); }

void ShaderCache::reloadDefaultPrograms()
{
    ensureDefaults();
    for (const auto& b : kBuiltins) {
        ShaderProgram* p = _programs.find(b.name);
        if (!p) continue;
        // Works on the existing object, so whoever holds a pointer to the program sees the rebuilt
        // one. A built-in that was removed from the cache is skipped, not added again.
        p->reset();
        if (p->initWithSources(b.vs, b.fs) && p->link()) p->updateUniforms();
    }
}

void ShaderCache::purge()
{
    // Shared states hold references to programs, so they are released before the cache lets go of
    // its own. With the flag lowered, the next lookup loads the built-ins afresh; programs
    // retained elsewhere live on.
    ProgramState::purgeSharedStates();
    _defaultsLoaded = false;
    _programs.clear();
}

// ---------------------------------------------------------------------------

Mat4 UniformValue::asMat4() const
{
    Mat4 m;
    std::memcpy(m.m, f, sizeof m.m);
    return m;
}

bool UniformValue::operator==(const UniformValue& o) const
{
    // The whole of f is compared bit by bit, including floats the type does not use. So 0.0 and
    // -0.0 count as different, and a NaN equals itself if its bits match.
    return type == o.type && std::memcmp(f, o.f, sizeof f) == 0 && i == o.i && texture == o.texture;
}

ProgramState* ProgramState::create(ShaderProgram* program)
{
    return createAutoreleased<ProgramState>(program);
}

// Every caller with the same program gets the same state, so a uniform set through one shows for
// all. The pointer is borrowed from the table: retain it if it must outlive purgeSharedStates().
// Use create() for a state of one's own.
ProgramState* ProgramState::getOrCreateWithProgram(ShaderProgram* program)
{
    if (!program) return nullptr;
    auto& shared = sharedStates();
    auto it = shared.find(program);
    if (it != shared.end()) return it->second;
    auto* s = new (std::nothrow) ProgramState();
    if (!s || !s->init(program)) {
        delete s;
        return nullptr;
    }
    shared[program] = s;  // the table holds the first reference
    return s;
}

ProgramState* ProgramState::getOrCreateWithProgramName(const std::string& name)
{
    ShaderProgram* p = ShaderCache::getInstance()->getProgram(name);
    // Despite the method's name this makes a new state on each call, so its uniforms are not
    // shared. An unknown program name gives null.
    return p ? create(p) : nullptr;
}

void ProgramState::purgeSharedStates()
{
    // The table is emptied before the first release, so anything that runs during a release finds
    // no entry for a state that is going away. The explicit clear() is there because a moved-from
    // map has no guaranteed content.
    auto shared = std::move(sharedStates());
    sharedStates().clear();
    for (auto& [p, s] : shared) s->release();
}

ProgramState::~ProgramState()
{
    for (auto& [name, v] : _values)
        if (v.texture) v.texture->release();
    if (_program) _program->release();
}

// Meant for a fresh state, since an earlier _program would not be released. The reference taken
// here is given back by the destructor.
bool ProgramState::init(ShaderProgram* program)
{
    if (!program) return false;
    program->retain();
    _program = program;
    return true;
}

// Each setter ends here. _index maps a name to its position in _values; entries are appended or
// overwritten but not removed, so positions stay right.
void ProgramState::store(const std::string& name, const UniformValue& value)
{
    auto it = _index.find(name);
    if (it != _index.end() && _values[it->second].second == value) return;  // nothing to send or redraw
    // The state holds one reference per stored texture, given back when the value is replaced or
    // the state is destroyed.
    if (value.texture) value.texture->retain();
    if (it == _index.end()) {
        // The size before the append is the new entry's position: the first uniform gets 0, the
        // second 1.
        _index[name] = _values.size();
        _values.emplace_back(name, value);
    } else {
        UniformValue& v = _values[it->second].second;
        if (v.texture) v.texture->release();
        v = value;
    }
    // Rises only on a real change, since an equal value has already returned above.
    ++_version;
    Director::getInstance()->requestRedraw();
}

namespace {
// Copies n floats to the front of f: 1 for Float, up to 16 for Mat4. The source must hold at least
// n.
UniformValue valueOf(UniformType type, const float* f, size_t n)
{
    UniformValue v;
    v.type = type;
    std::memcpy(v.f, f, n * sizeof(float));
    return v;
}
}  // namespace

void ProgramState::setUniformFloat(const std::string& name, float value)
{
    store(name, valueOf(UniformType::Float, &value, 1));
}

void ProgramState::setUniformInt(const std::string& name, int value)
{
    UniformValue v;
    v.type = UniformType::Int;
    // Integers go into i, not f, so no precision is lost by a trip through float.
    v.i = value;
    store(name, v);
}

void ProgramState::setUniformVec2(const std::string& name, const Vec2& value)
{
    const float f[2] = {value.x, value.y};
    store(name, valueOf(UniformType::Vec2, f, 2));
}

void ProgramState::setUniformVec3(const std::string& name, const Vec3& value)
{
    const float f[3] = {value.x, value.y, value.z};
    store(name, valueOf(UniformType::Vec3, f, 3));
}

void ProgramState::setUniformVec4(const std::string& name, const Vec4& value)
{
    const float f[4] = {value.x, value.y, value.z, value.w};
    store(name, valueOf(UniformType::Vec4, f, 4));
}

void ProgramState::setUniformMat4(const std::string& name, const Mat4& value)
{
    store(name, valueOf(UniformType::Mat4, value.m, 16));
}

void ProgramState::setUniformTexture(const std::string& name, Texture2D* texture)
{
    UniformValue v;
    v.type = UniformType::Texture;
    // Null is accepted: it is stored as a value, and store() and the destructor skip the reference
    // counting for it.
    v.texture = texture;
    store(name, v);
}

// Null means the name was never set on this state, whether or not the program declares it. The
// pointer leads into _values, so do not keep it across a later set, which may move the entries.
const UniformValue* ProgramState::getUniform(const std::string& name) const
{
    auto it = _index.find(name);
    return it == _index.end() ? nullptr : &_values[it->second].second;
}

}  // namespace engine
