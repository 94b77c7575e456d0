#pragma once
// Shader programs (GLSL ES 2 vertex + fragment source), the program cache by
// name, and program states (a program plus uniform values) on nodes.
//
// Vertex stage contract of the built-in programs, which game fragment shaders
// are written against:
//   attributes  a_position (vec4), a_texCoord (vec2), a_color (vec4)
//   varyings    v_fragmentColor (vec4: node colour x displayed opacity, straight alpha)
//               v_texCoord (vec2: 0..1 across a whole-texture sprite)
//   uniforms    u_texture (sampler2D, the node's texture on unit 0)
//               u_PMatrix (projection; the no-MVP variant, positions in world space)
//               u_MVPMatrix (projection x model-view; the MVP variant, node space)
// The renderer sets these three uniforms itself when a program declares them.
//
// Compiling: with a GL renderer alive, createWithSources/link compile and link
// at once and fail (logging the shader's info log) on errors. Without one (the
// recording backend in tests), the sources are kept, the declared uniforms are
// read from the text, and GL compiles them on first use. Either way a program
// object keeps its identity across reset() + initWithSources() + link(), so
// program states and nodes that hold it keep working after a rebuild.
//
// Engine thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/RefMap.h"

namespace engine {

class Texture2D;

enum class UniformType : uint8_t { Float, Int, Vec2, Vec3, Vec4, Mat4, Texture };

const char* uniformTypeName(UniformType t);

class ShaderProgram : public Ref {
public:
    // Cache keys of the built-in programs.
    static constexpr const char* POSITION_TEXTURE_COLOR = "engine_position_texture_color";
    static constexpr const char* POSITION_TEXTURE_COLOR_NO_MVP = "engine_position_texture_color_no_mvp";
    static constexpr const char* POSITION_COLOR_NO_MVP = "engine_position_color_no_mvp";
    static constexpr const char* GRAYSCALE = "engine_grayscale";
    static constexpr const char* ALPHA_TEST_NO_MVP = "engine_alpha_test_no_mvp";

    // Built-in sources. The no-MVP vertex source is the vertex half of every
    // effect program.
    static const char* vertexSourcePositionTextureColor();
    static const char* vertexSourcePositionTextureColorNoMVP();
    static const char* fragmentSourcePositionTextureColor();
    static const char* fragmentSourcePositionColor();
    static const char* fragmentSourceGrayscale();
    static const char* fragmentSourceAlphaTest();

    // Compiles and links; null (logged) on failure.
    static ShaderProgram* createWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    // True (and logged with `where`) when the live GL context has its error
    // flag set, which this clears; false without a GL context.
    static bool checkGLError(const char* where);

    ShaderProgram();
    ~ShaderProgram() override;

    // Keeps the sources and compiles them when a GL renderer is alive. False
    // for an empty source or a compile error.
    bool initWithSources(const std::string& vertexSource, const std::string& fragmentSource);
    // Links the compiled stages (GL) or accepts the sources (no GL). False on error.
    bool link();
    // Refreshes the uniform list and locations after link.
    void updateUniforms();
    // Drops the GPU program and the sources; the object stays.
    void reset();

    bool isLinked() const { return _linked; }
    const std::string& getVertexSource() const { return _vertexSource; }
    const std::string& getFragmentSource() const { return _fragmentSource; }
    // The compile/link log of the last failure ("" when none).
    const std::string& getLastLog() const { return _lastLog; }
    // Whether it positions vertices with u_MVPMatrix (node-space vertices).
    bool usesMVP() const { return _usesMVP; }

    struct UniformInfo {
        std::string name;
        std::string glslType;  // "float", "vec3", "sampler2D", ...
        int location = -1;     // GL location; -1 without GL
    };
    // Uniforms the program declares (from GL after link, else from the source text).
    const std::vector<UniformInfo>& getUniforms() const { return _uniforms; }
    const UniformInfo* findUniform(const std::string& name) const;

    // Backend part: the GL program and the context generation it belongs to.
    struct DeviceHandle {
        uint32_t program = 0;
        uint32_t vertexShader = 0;
        uint32_t fragmentShader = 0;
        uint64_t generation = 0;
        bool failed = false;  // compile failed in this generation: not retried until re-init
    };
    DeviceHandle& deviceHandle() { return _device; }
    // Compiles and links for the current GL context (called by the GL backend).
    bool buildOnDevice(uint64_t generation);

private:
    void parseUniformsFromSource();
    void releaseDevice();

    std::string _vertexSource;
    std::string _fragmentSource;
    bool _usesMVP = false;  // known from the source, asked on every draw
    std::string _lastLog;
    bool _linked = false;
    std::vector<UniformInfo> _uniforms;
    DeviceHandle _device;
};

// Programs by name. The built-ins are added on first use of the cache.
class ShaderCache {
public:
    static ShaderCache* getInstance();
    // null when absent. Takes a view, so looking up a built-in by its
    // constant allocates nothing.
    ShaderProgram* getProgram(std::string_view name) const;
    // Retains; replaces (and releases) an entry of the same name.
    void addProgram(ShaderProgram* program, const std::string& name);
    void removeProgram(const std::string& name);
    // Rebuilds the built-ins in place from their sources.
    void reloadDefaultPrograms();
    // Releases everything, built-ins included (they come back on next use).
    void purge();

private:
    ShaderCache() = default;
    void ensureDefaults() const;
    mutable RefMap<std::string, ShaderProgram> _programs;
    mutable bool _defaultsLoaded = false;
};

// The value of one uniform, kept in a program state.
struct UniformValue {
    UniformType type = UniformType::Float;
    float f[16] = {};
    int i = 0;
    Texture2D* texture = nullptr;  // retained by the state

    float asFloat() const { return f[0]; }
    Vec2 asVec2() const { return {f[0], f[1]}; }
    Vec3 asVec3() const { return {f[0], f[1], f[2]}; }
    Vec4 asVec4() const { return {f[0], f[1], f[2], f[3]}; }
    Mat4 asMat4() const;
    bool operator==(const UniformValue& o) const;
};

// A program with uniform values, set on one node or shared by several. Values
// persist in the state and may be set at any time, before any draw and for
// uniforms the program does not declare (those are kept and ignored by GL).
class ProgramState : public Ref {
public:
    static ProgramState* create(ShaderProgram* program);
    // The one state shared by every caller for this program (kept until purge).
    static ProgramState* getOrCreateWithProgram(ShaderProgram* program);
    // A new state of the cached program `name`; null when it is not cached.
    static ProgramState* getOrCreateWithProgramName(const std::string& name);
    static void purgeSharedStates();

    ~ProgramState() override;
    bool init(ShaderProgram* program);

    ShaderProgram* getProgram() const { return _program; }

    void setUniformFloat(const std::string& name, float value);
    void setUniformInt(const std::string& name, int value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, const Vec3& value);
    void setUniformVec4(const std::string& name, const Vec4& value);
    void setUniformMat4(const std::string& name, const Mat4& value);
    // Retains the texture; it is bound to the next free texture unit (1, 2, ...).
    void setUniformTexture(const std::string& name, Texture2D* texture);

    // null when never set.
    const UniformValue* getUniform(const std::string& name) const;
    // In the order they were first set.
    const std::vector<std::pair<std::string, UniformValue>>& getUniformValues() const { return _values; }
    // Counts every set call that changed a value, so a backend can tell a
    // state changed; such a call also asks the Director for a redraw.
    uint64_t getVersion() const { return _version; }

    ProgramState() = default;

private:
    // Keeps `value` (retaining its texture) unless it is already the value.
    void store(const std::string& name, const UniformValue& value);

    ShaderProgram* _program = nullptr;
    std::vector<std::pair<std::string, UniformValue>> _values;
    std::unordered_map<std::string, size_t> _index;
    uint64_t _version = 0;
};

}  // namespace engine
