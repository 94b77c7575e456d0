/*
 * Draws queued triangles, lines and points with GLES2, into an EGL offscreen framebuffer or an SDL
 * window. Creation makes a context and registers it with gldevice as the live generation. In a
 * frame, onBeginFrame resets the GL state, drawTriangles gathers vertices into one batch, and
 * flush uploads that batch and draws it. Steps that change the target or the stencil flush first,
 * so pending draws land under the state they were queued with. Textures, programs and targets are
 * built on first use, and again once the generation has changed.
 */
#include "engine/GLRenderer.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <SDL.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/ShaderProgram.h"
#include "engine/Texture2D.h"
#include "renderer/GLDevice.h"

namespace engine {

void dispatchRendererRecreated();  // NodeProgram.cpp: through the Director's dispatcher

// Holds the context, the pending batch and the target and stencil state. Only one of the two
// context groups is filled: a null window means offscreen, and the choice decides how the context
// is made current, shown and destroyed.
struct GLRenderer::Impl {
    // Offscreen (EGL)
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    EGLSurface surface = EGL_NO_SURFACE;
    EGLConfig config = nullptr;
    GLuint frameFbo = 0, frameColor = 0, frameDepthStencil = 0;
    // Window (SDL)
    SDL_Window* window = nullptr;
    SDL_GLContext glContext = nullptr;
    std::string title;
    GLSurfaceBits bits;

    // What GPU objects are compared with: a texture or target that carries another number is built
    // again before use.
    uint64_t generation = 0;
    GLuint vbo = 0, ibo = 0;
    // One white pixel bound when a draw has no texture; it samples as 1 in each channel, so one
    // shader serves both kinds of draw.
    Texture2D* white = nullptr;
    // Looked up once a frame (or pass), not once a draw.
    ShaderProgram* defaultProgram = nullptr;
    ShaderProgram* alphaTestProgram = nullptr;

    // Batch
    std::vector<Vertex> vertices;
    // 16-bit and relative to the start of the whole batch, not of a single draw.
    std::vector<uint16_t> indices;
    // The batch keeps plain pointers without retaining them, so texture, state and program have to
    // live until the flush.
    Texture2D* texture = nullptr;
    ProgramState* state = nullptr;
    ShaderProgram* program = nullptr;
    BlendFunc blend;
    Primitive primitive = Primitive::Triangles;
    float lineWidth = 1;
    Mat4 transform;

    // Targets and stencil
    struct Pass { GLuint fbo; int w, h; Mat4 projection; int stencilDepth; };
    // What to restore when a target pass ends, innermost last; each entry describes the
    // surroundings of a pass, not the pass itself.
    std::vector<Pass> passes;
    // Where drawing goes now; 0 is the window's own framebuffer.
    GLuint currentFbo = 0;
    int viewportW = 0, viewportH = 0;
    // Number of open clipping levels. Level i owns bit i of the stencil buffer, so 8 bits give 8
    // levels.
    int stencilDepth = 0;
    // One entry for each open level: true shows what lies outside the shape instead of inside.
    std::vector<bool> stencilInverted;
    bool drawingStencilShape = false;
    float stencilAlpha = 1;

    bool offscreen() const { return window == nullptr; }
};

namespace {

// Finds an initialised display and a config, and keeps both in statics so that later renderers
// skip the driver start. The statics have no lock: the preload thread writes them, and the create
// functions join that thread before going on. A failed try leaves them unset, so the next call
// starts over.
bool initEgl(GLRenderer::Impl& d)
{
    static EGLDisplay s_display = EGL_NO_DISPLAY;
    static EGLConfig s_config = nullptr;
    if (s_display != EGL_NO_DISPLAY) {
        d.display = s_display;
        d.config = s_config;
        return true;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    // Client extensions are asked for without a display; the answer is null where EGL does not
    // offer that query, hence the check before strstr.
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    EGLint major = 0, minor = 0;
    // The surfaceless platform needs no window system, so it is tried first; a failed start falls
    // through to the default display.
    if (getPlatformDisplay && clientExt && std::strstr(clientExt, "EGL_MESA_platform_surfaceless")) {
        d.display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d.display != EGL_NO_DISPLAY && !eglInitialize(d.display, &major, &minor)) d.display = EGL_NO_DISPLAY;
    }
    if (d.display == EGL_NO_DISPLAY) {
        d.display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        if (d.display == EGL_NO_DISPLAY || !eglInitialize(d.display, &major, &minor)) {
            logMessage(LogLevel::Error, "renderer: no EGL display (0x%x)", eglGetError());
            d.display = EGL_NO_DISPLAY;
            return false;
        }
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint withPbuffer[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                  EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    const EGLint anySurface[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLint n = 0;
    // A pbuffer config with 8 bits a channel is preferred. The fallback asks for GLES2 alone,
    // since the frame is drawn into a framebuffer object and the surface's format does not matter
    // to it.
    if (!eglChooseConfig(d.display, withPbuffer, &d.config, 1, &n) || n < 1) {
        if (!eglChooseConfig(d.display, anySurface, &d.config, 1, &n) || n < 1) {
            logMessage(LogLevel::Error, "renderer: no EGL config for GLES2");
            return false;
        }
    }
    s_display = d.display;
    s_config = d.config;
    return true;
}

// The EGL display initialised on a helper thread; waited for before any renderer.
struct DriverPreload {
    std::thread thread;
    void wait()
    {
        if (thread.joinable()) thread.join();
    }
    // A std::thread destroyed while still joinable ends the process, so a program that preloads
    // but never makes a renderer needs this join.
    ~DriverPreload() { wait(); }
};

DriverPreload& driverPreload()
{
    static DriverPreload preload;
    return preload;
}

// Makes the context and makes it current on this thread. On failure it leaves what it made in `d`;
// the renderer's destructor or destroyEglContext cleans up.
bool createEglContext(GLRenderer::Impl& d)
{
    const EGLint ctxAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    d.context = eglCreateContext(d.display, d.config, EGL_NO_CONTEXT, ctxAttrs);
    if (d.context == EGL_NO_CONTEXT) {
        logMessage(LogLevel::Error, "renderer: cannot create a GLES2 context (0x%x)", eglGetError());
        return false;
    }
    // We draw into our own framebuffer object; the surface only makes the
    // context current where surfaceless contexts are not offered.
    const EGLint pb[] = {EGL_WIDTH, 1, EGL_HEIGHT, 1, EGL_NONE};
    // May yield EGL_NO_SURFACE when the config has no pbuffers. That is not checked here, because
    // eglMakeCurrent then decides whether the context works without a surface.
    d.surface = eglCreatePbufferSurface(d.display, d.config, pb);
    if (!eglMakeCurrent(d.display, d.surface, d.surface, d.context)) {
        logMessage(LogLevel::Error, "renderer: cannot make the EGL context current (0x%x)", eglGetError());
        return false;
    }
    return true;
}

void destroyEglContext(GLRenderer::Impl& d)
{
    if (d.display == EGL_NO_DISPLAY) return;
    // A context that is still current is only marked for deletion, so it is released from the
    // thread before it is destroyed.
    eglMakeCurrent(d.display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (d.surface != EGL_NO_SURFACE) eglDestroySurface(d.display, d.surface);
    if (d.context != EGL_NO_CONTEXT) eglDestroyContext(d.display, d.context);
    // Cleared so that a second call, such as the destructor's after a failed creation, finds
    // nothing left to destroy.
    d.surface = EGL_NO_SURFACE;
    d.context = EGL_NO_CONTEXT;
}

// Needs a current context: without one glGetString gives null, which reads as not offered.
bool hasExtension(const char* name)
{
    const char* ext = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return ext && std::strstr(ext, name);
}

// A depth + stencil renderbuffer for the bound framebuffer; packed when the
// device has it, else stencil only (2D drawing needs no depth).
GLuint attachDepthStencil(int w, int h)
{
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    if (hasExtension("GL_OES_packed_depth_stencil")) {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8_OES, w, h);
        // One packed buffer serves both attachment points, so a single name is all the caller has
        // to keep and delete.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, rb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    } else {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_STENCIL_INDEX8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, rb);
    }
    return rb;
}

// Builds the framebuffer that stands in for a window. The names are stored in `d` before the
// completeness check, so destroyFrameBuffer can remove them after a failure too.
bool createFrameBuffer(GLRenderer::Impl& d, int w, int h)
{
    glGenFramebuffers(1, &d.frameFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, d.frameFbo);
    glGenRenderbuffers(1, &d.frameColor);
    glBindRenderbuffer(GL_RENDERBUFFER, d.frameColor);
    // Plain GLES2 guarantees no 8-bit colour renderbuffer; RGBA4 is the core format with alpha, at
    // 4 bits a channel.
    glRenderbufferStorage(GL_RENDERBUFFER, hasExtension("GL_OES_rgb8_rgba8") ? GL_RGBA8_OES : GL_RGBA4, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, d.frameColor);
    d.frameDepthStencil = attachDepthStencil(w, h);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logMessage(LogLevel::Error, "renderer: offscreen framebuffer incomplete (0x%x)", status);
        return false;
    }
    return true;
}

void destroyFrameBuffer(GLRenderer::Impl& d)
{
    if (d.frameFbo) glDeleteFramebuffers(1, &d.frameFbo);
    if (d.frameColor) glDeleteRenderbuffers(1, &d.frameColor);
    if (d.frameDepthStencil) glDeleteRenderbuffers(1, &d.frameDepthStencil);
    // Zeroed names make a repeated call harmless, as the deletes are skipped for 0.
    d.frameFbo = d.frameColor = d.frameDepthStencil = 0;
}

// Serves as both internal format and pixel format, which GLES2 requires to be equal.
GLenum glFormat(const Texture2D* t)
{
    return t->getPixelFormat() == Texture2D::PixelFormat::GreyAlpha88 ? GL_LUMINANCE_ALPHA : GL_RGBA;
}

// Returns the texture's GL name for this generation, bringing the GPU copy up to date first. An
// existing texture gets only its changed rows and parameters; otherwise a new one is made in full.
// It binds to whichever texture unit is active, so callers select the unit before calling.
GLuint uploadTexture(Texture2D* t, uint64_t generation)
{
    auto& h = t->deviceHandle();
    if (h.generation == generation && h.name) {
        // The changed rows are half open: top 10 and bottom 14 send the 4 rows 10 to 13, starting
        // 10 rows into the pixels. Equal values mean nothing changed.
        if (h.dirtyBottom > h.dirtyTop) {
            glBindTexture(GL_TEXTURE_2D, h.name);
            // Rows are packed without padding. At the default alignment of 4, a row of 3 two-byte
            // pixels would be read as 8 bytes instead of 6.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            const size_t row = static_cast<size_t>(t->getPixelsWide()) * static_cast<size_t>(t->getBytesPerPixel());
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h.dirtyTop, t->getPixelsWide(), h.dirtyBottom - h.dirtyTop,
                            glFormat(t), GL_UNSIGNED_BYTE, t->getPixels().data() + static_cast<size_t>(h.dirtyTop) * row);
            h.dirtyTop = h.dirtyBottom = 0;
        }
        if (h.paramsDirty) {
            glBindTexture(GL_TEXTURE_2D, h.name);
            const auto& p = t->getTexParameters();
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(p.minFilter));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(p.magFilter));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(p.wrapS));
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(p.wrapT));
            h.paramsDirty = false;
        }
        return h.name;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    t->restorePixels();  // let go after an earlier upload
    const auto& px = t->getPixels();
    const GLenum format = glFormat(t);
    // With no pixels the null pointer still reserves storage of the full size, which is what a
    // texture used as a target needs.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), t->getPixelsWide(), t->getPixelsHigh(), 0, format,
                 GL_UNSIGNED_BYTE, px.empty() ? nullptr : px.data());
    t->releasePixels();  // the driver has its own copy now
    h.name = name;
    h.generation = generation;
    // A new GL texture has default filters and wrapping. Marking them dirty makes the second call
    // below take the upper branch, set them and return the name.
    h.paramsDirty = true;
    h.dirtyTop = h.dirtyBottom = 0;
    return uploadTexture(t, generation);
}

// Makes the framebuffer for a target unless this generation already has one. It binds only what it
// builds, so callers bind the framebuffer themselves afterwards.
bool buildTarget(RenderTarget* rt, uint64_t generation)
{
    if (rt->generation == generation && rt->framebuffer) return true;
    if (!rt->texture) return false;
    // The texture has to exist on the device before it can be attached; what is drawn into the
    // target then lands in it directly.
    GLuint tex = uploadTexture(rt->texture, generation);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    // GLES2 wants all attachments of one size, so the target's width and height have to match its
    // texture.
    GLuint rb = attachDepthStencil(rt->width, rt->height);
    rt->framebuffer = fbo;
    rt->depthStencil = rb;
    rt->generation = generation;
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logMessage(LogLevel::Error, "renderer: render target incomplete (0x%x)", status);
        return false;
    }
    return true;
}

// Copies the bound framebuffer into a new Image that the caller owns; null for an empty size or
// when the image rejects the data.
Image* readPixels(int w, int h, bool flipped)
{
    if (w <= 0 || h <= 0) return nullptr;
    size_t row = static_cast<size_t>(w) * 4;
    std::vector<uint8_t> px(row * static_cast<size_t>(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL reads bottom row first; images are top row first.
    if (flipped) {
        std::vector<uint8_t> tmp(row);
        // Swaps rows from both ends towards the middle. With 5 rows, 0 and 4 then 1 and 3 change
        // places, and row 2 stays.
        for (int y = 0; y < h / 2; ++y) {
            uint8_t* a = px.data() + static_cast<size_t>(y) * row;
            uint8_t* b = px.data() + static_cast<size_t>(h - 1 - y) * row;
            std::memcpy(tmp.data(), a, row);
            std::memcpy(a, b, row);
            std::memcpy(b, tmp.data(), row);
        }
    }
    auto* img = new Image();
    if (!img->initWithRawData(px.data(), px.size(), w, h)) {
        delete img;
        return nullptr;
    }
    return img;
}

GLenum glPrimitive(Primitive p)
{
    switch (p) {
    case Primitive::Lines: return GL_LINES;
    case Primitive::Points: return GL_POINTS;
    default: return GL_TRIANGLES;
    }
}

}  // namespace

GLRenderer::GLRenderer() : _impl(std::make_unique<Impl>()) {}

// Returns at once while the display starts on a helper thread. The temporary Impl is thrown away;
// what remains is the display and config that initEgl keeps in its statics.
void GLRenderer::preloadDriver()
{
    static std::once_flag once;
    // The offscreen renderer uses this display; a window's own display then
    // finds the driver's libraries loaded.
    std::call_once(once, [] { driverPreload().thread = std::thread([] { Impl d; initEgl(d); }); });
}

std::unique_ptr<GLRenderer> GLRenderer::createOffscreen(int width, int height)
{
    // gldevice tracks one live context at a time, so a second renderer is refused until the first
    // has been destroyed.
    if (width <= 0 || height <= 0 || gldevice::currentGeneration()) {
        if (gldevice::currentGeneration()) logMessage(LogLevel::Error, "renderer: a GL renderer already exists");
        return nullptr;
    }
    driverPreload().wait();
    std::unique_ptr<GLRenderer> r(new GLRenderer());
    auto& d = *r->_impl;
    // Returning here destroys `r`, and its destructor removes a context that was made but could
    // not be made current.
    if (!initEgl(d) || !createEglContext(d)) return nullptr;
    if (!createFrameBuffer(d, width, height)) {
        destroyEglContext(d);
        return nullptr;
    }
    r->_frameWidth = width;
    r->_frameHeight = height;
    // Comes last, so a creation that failed earlier never shows up as a live context.
    d.generation = gldevice::beginContext();
    return r;
}

std::unique_ptr<GLRenderer> GLRenderer::createWindow(const std::string& title, int width, int height,
                                                     const GLSurfaceBits& bits)
{
    if (width <= 0 || height <= 0 || gldevice::currentGeneration()) return nullptr;
    // Both hints steer SDL to a GLES context through EGL, and have to be set before SDL loads its
    // GL library.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    // SDL's video start (the X connection) needs no GL: it overlaps the preload.
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    driverPreload().wait();
    if (!video) {
        logMessage(LogLevel::Error, "renderer: SDL video: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<GLRenderer> r(new GLRenderer());
    auto& d = *r->_impl;
    d.title = title;
    d.bits = bits;
    // SDL picks the window's pixel format when it creates the window, so all attributes are set
    // before that.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, bits.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, bits.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, bits.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, bits.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, bits.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, bits.stencil);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    d.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d.window) {
        logMessage(LogLevel::Error, "renderer: cannot open a window: %s", SDL_GetError());
        return nullptr;
    }
    d.glContext = SDL_GL_CreateContext(d.window);
    if (!d.glContext) {
        logMessage(LogLevel::Error, "renderer: cannot create a GLES2 context: %s", SDL_GetError());
        SDL_DestroyWindow(d.window);
        d.window = nullptr;
        return nullptr;
    }
    // Waits for one vertical refresh at each swap.
    SDL_GL_SetSwapInterval(1);
    // The frame is counted in pixels, which differ from window units on dense screens: an 800 by
    // 600 window at scale 2 gives 1600 by 1200.
    int dw = width, dh = height;
    SDL_GL_GetDrawableSize(d.window, &dw, &dh);
    r->_frameWidth = dw;
    r->_frameHeight = dh;
    d.generation = gldevice::beginContext();
    return r;
}

// Order matters: GPU objects go while the generation still counts as live, then endContext turns
// later deletes by surviving textures and programs into no-ops, and only then is the context
// destroyed.
GLRenderer::~GLRenderer()
{
    auto& d = *_impl;
    if (d.white) {
        d.white->release();
        d.white = nullptr;
    }
    // Names mean something only in their own context. If it cannot be made current they are left
    // alone, and go when it is destroyed.
    if (makeCurrent()) {
        if (d.vbo) glDeleteBuffers(1, &d.vbo);
        if (d.ibo) glDeleteBuffers(1, &d.ibo);
        destroyFrameBuffer(d);
    }
    gldevice::endContext();
    if (d.window) {
        SDL_GL_DeleteContext(d.glContext);
        SDL_DestroyWindow(d.window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    } else {
        // The display stays initialised for the process: terminating it
        // unloads the driver, and the next renderer would load it again.
        destroyEglContext(d);
    }
}

bool GLRenderer::makeCurrent()
{
    auto& d = *_impl;
    if (d.window) return d.glContext && SDL_GL_MakeCurrent(d.window, d.glContext) == 0;
    return d.context != EGL_NO_CONTEXT && eglMakeCurrent(d.display, d.surface, d.surface, d.context);
}

bool GLRenderer::isOffscreen() const { return _impl->offscreen(); }
void* GLRenderer::getWindowHandle() const { return _impl->window; }

std::string GLRenderer::getDeviceName() const
{
    const char* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(r ? r : "?") + " / " + (v ? v : "?");
}

// Ignores sizes that are not positive. Offscreen, a real change replaces the framebuffer, and
// onBeginFrame picks up the new one as the current target; a window's framebuffer belongs to SDL,
// so just the numbers change.
void GLRenderer::setFrameSize(int width, int height)
{
    if (width <= 0 || height <= 0) return;
    auto& d = *_impl;
    if (d.offscreen() && (width != _frameWidth || height != _frameHeight)) {
        destroyFrameBuffer(d);
        createFrameBuffer(d, width, height);
    }
    _frameWidth = width;
    _frameHeight = height;
    Director::getInstance()->requestRedraw();
}

// Does nothing offscreen, where the picture stays in the framebuffer for newImageFromFrame.
void GLRenderer::present()
{
    if (_impl->window) SDL_GL_SwapWindow(_impl->window);
}

void GLRenderer::finish()
{
    if (makeCurrent()) glFinish();
}

// Replaces the context while the renderer object stays. Textures and programs are not visited
// here: each finds its generation out of date at its next use and is built again.
void GLRenderer::recreateContext()
{
    auto& d = *_impl;
    // Everything made in the old context goes with it.
    if (d.white) {
        d.white->release();
        d.white = nullptr;
    }
    // Forgotten rather than deleted, since the names die with the context. Zero makes onBeginFrame
    // create new buffers; a stale name would be taken for a valid one.
    d.vbo = d.ibo = 0;
    d.frameFbo = d.frameColor = d.frameDepthStencil = 0;
    gldevice::endContext();
    if (d.window) {
        SDL_GL_DeleteContext(d.glContext);
        d.glContext = SDL_GL_CreateContext(d.window);
        if (!d.glContext) logMessage(LogLevel::Error, "renderer: cannot recreate the context: %s", SDL_GetError());
    } else {
        destroyEglContext(d);
        if (createEglContext(d)) createFrameBuffer(d, _frameWidth, _frameHeight);
    }
    // Set before the handler runs, so whatever the handler builds already belongs to the new
    // generation.
    d.generation = gldevice::beginContext();
    Director::getInstance()->requestRedraw();
    if (_recreatedHandler)
        _recreatedHandler();
    else
        dispatchRendererRecreated();
}

// Puts all GL state the renderer relies on into a known condition, since the last frame or other
// GL code may have left it different. It also makes the shared buffers and the white texture if
// this context has none yet.
void GLRenderer::onBeginFrame()
{
    auto& d = *_impl;
    makeCurrent();
    resolveDefaultPrograms();
    _drawCalls = 0;
    if (!d.vbo) glGenBuffers(1, &d.vbo);
    if (!d.ibo) glGenBuffers(1, &d.ibo);
    if (!d.white) {
        const uint8_t px[4] = {255, 255, 255, 255};
        d.white = new Texture2D();
        d.white->initWithRGBA(px, 1, 1);
    }
    d.currentFbo = d.offscreen() ? d.frameFbo : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, d.currentFbo);
    d.viewportW = _frameWidth;
    d.viewportH = _frameHeight;
    applyFrameViewport();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    // glClear obeys the colour and stencil masks, so both are opened first; a mask left closed by
    // clipping would keep old contents in place.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    const Color4F& c = getClearColor();
    glClearColor(c.r, c.g, c.b, c.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    // Clipping levels and passes left open by the previous frame are dropped here, so they cannot
    // affect this one.
    d.stencilDepth = 0;
    d.stencilInverted.clear();
    d.drawingStencilShape = false;
    d.passes.clear();
}

void GLRenderer::resolveDefaultPrograms()
{
    auto& d = *_impl;
    d.defaultProgram = ShaderCache::getInstance()->getProgram(ShaderProgram::POSITION_TEXTURE_COLOR_NO_MVP);
    d.alphaTestProgram = ShaderCache::getInstance()->getProgram(ShaderProgram::ALPHA_TEST_NO_MVP);
}

// Turns the fractional viewport into pixels, rounded to the nearest: half of a frame 1001 wide is
// 500.5 and becomes 501.
void GLRenderer::applyFrameViewport()
{
    const Rect& f = _viewportFraction;
    const auto fw = static_cast<float>(_frameWidth), fh = static_cast<float>(_frameHeight);
    glViewport(static_cast<GLint>(std::lround(f.origin.x * fw)), static_cast<GLint>(std::lround(f.origin.y * fh)),
               static_cast<GLsizei>(std::lround(f.size.width * fw)), static_cast<GLsizei>(std::lround(f.size.height * fh)));
}

void GLRenderer::onEndFrame()
{
    flush();
    _lastDrawCalls = _drawCalls;
    gldevice::checkError("frame");
}

// Adds a draw to the batch, and sends the pending batch off first when `newBatch` is set. Only the
// first draw of a batch sets its look, so the caller must ask for a new batch whenever the look
// differs.
void GLRenderer::drawTriangles(const TrianglesDraw& draw, bool newBatch)
{
    auto& d = *_impl;
    if (newBatch) flush();
    if (draw.vertexCount > 65535) return;
    ProgramState* state = draw.programState;
    ShaderProgram* program = state ? state->getProgram() : nullptr;
    // Every fragment that survives writes the stencil, transparent or not, so a threshold below 1
    // needs the alpha test program. The node's own state is dropped because its uniforms belong to
    // another program.
    if (d.drawingStencilShape && d.stencilAlpha < 1) program = d.alphaTestProgram, state = nullptr;
    if (!program) program = d.defaultProgram;
    if (!program) return;
    if (d.vertices.empty()) {
        // The batch's look; the draws that join it share it (Renderer::canBatch).
        d.texture = draw.texture ? draw.texture : d.white;
        d.state = state;
        d.program = program;
        d.blend = draw.blend;
        d.primitive = draw.primitive;
        d.lineWidth = draw.lineWidth;
        d.transform = draw.transform;
    }
    // Indices count from each draw's own first vertex, so they are shifted by what is already
    // there: after a 4-vertex quad, 0, 1, 2 become 4, 5, 6. The sum has to fit in 16 bits, which
    // the caller ensures by starting a new batch in time.
    auto base = static_cast<uint16_t>(d.vertices.size());
    d.vertices.insert(d.vertices.end(), draw.vertices, draw.vertices + draw.vertexCount);
    if (draw.indices) {
        for (size_t i = 0; i < draw.indexCount; ++i) d.indices.push_back(static_cast<uint16_t>(base + draw.indices[i]));
    } else {
        // Without indices the vertices are used in order, which lets such draws share a batch with
        // indexed ones.
        for (size_t i = 0; i < draw.vertexCount; ++i) d.indices.push_back(static_cast<uint16_t>(base + i));
    }
}

// Draws the pending batch in one call and empties it; an empty batch costs nothing and is not
// counted. Built-in uniforms are set first and the state's own after them, so a state value of the
// same name wins.
void GLRenderer::flush()
{
    auto& d = *_impl;
    if (d.vertices.empty()) return;
    ShaderProgram* program = d.program;
    // A program that cannot be built drops the batch; keeping the vertices would mix them with
    // later draws of another look.
    if (!program->buildOnDevice(d.generation)) {
        d.vertices.clear();
        d.indices.clear();
        return;
    }
    GLuint prog = program->deviceHandle().program;
    glUseProgram(prog);
    for (const auto& u : program->getUniforms()) {
        // GL reports location -1 for a uniform that the linked program does not use.
        if (u.location < 0) continue;
        if (u.name == "u_PMatrix") {
            glUniformMatrix4fv(u.location, 1, GL_FALSE, _projection.m);
        } else if (u.name == "u_MVPMatrix") {
            // Vertices are columns, so the transform applies first and the projection second. This
            // suits programs fed with node-space vertices; those that use u_PMatrix alone get
            // world-space ones.
            Mat4 m = _projection * d.transform;
            glUniformMatrix4fv(u.location, 1, GL_FALSE, m.m);
        } else if (u.name == "u_MVMatrix") {
            glUniformMatrix4fv(u.location, 1, GL_FALSE, d.transform.m);
        } else if (u.name == "u_texture") {
            glUniform1i(u.location, 0);
        } else if (u.name == "u_alphaValue") {
            glUniform1f(u.location, d.stencilAlpha);
        }
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, uploadTexture(d.texture, d.generation));
    if (d.state) {
        // Unit 0 holds the batch's own texture, so extra ones take units 1 to 7; textures beyond
        // that are not bound.
        int unit = 1;
        for (const auto& [name, v] : d.state->getUniformValues()) {
            const auto* info = program->findUniform(name);
            if (!info || info->location < 0) continue;
            GLint loc = info->location;
            switch (v.type) {
            case UniformType::Float: glUniform1f(loc, v.f[0]); break;
            case UniformType::Int: glUniform1i(loc, v.i); break;
            case UniformType::Vec2: glUniform2fv(loc, 1, v.f); break;
            case UniformType::Vec3: glUniform3fv(loc, 1, v.f); break;
            case UniformType::Vec4: glUniform4fv(loc, 1, v.f); break;
            case UniformType::Mat4: glUniformMatrix4fv(loc, 1, GL_FALSE, v.f); break;
            case UniformType::Texture:
                if (v.texture && unit < 8) {
                    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
                    glBindTexture(GL_TEXTURE_2D, uploadTexture(v.texture, d.generation));
                    glUniform1i(loc, unit);
                    ++unit;
                    // Back to unit 0, so that later binds and uploads do not replace the texture
                    // just placed on the extra unit.
                    glActiveTexture(GL_TEXTURE0);
                }
                break;
            }
        }
    }
    if (d.blend == BlendFunc::DISABLE) {
        glDisable(GL_BLEND);
    } else {
        glEnable(GL_BLEND);
        // Straight alpha: the colour is blended by alpha, and alpha adds up
        // as coverage (a + d(1 - a)), so a target's alpha stays right.
        if (d.blend == BlendFunc::ALPHA_NON_PREMULTIPLIED)
            glBlendFuncSeparate(d.blend.src, d.blend.dst, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        else
            glBlendFunc(d.blend.src, d.blend.dst);
    }
    if (d.primitive == Primitive::Lines) glLineWidth(d.lineWidth);
    glBindBuffer(GL_ARRAY_BUFFER, d.vbo);
    // Fresh storage at each flush lets the driver keep the old data for draws still in progress
    // instead of waiting for them.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.vertices.size() * sizeof(Vertex)), d.vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, d.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.indices.size() * sizeof(uint16_t)),
                 d.indices.data(), GL_STREAM_DRAW);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // Attributes 0, 1 and 2 are position, colour and texture coordinates; programs have to be
    // linked with these locations. Colour bytes are normalised, so 255 arrives as 1.0.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
    // The null pointer is an offset of 0 into the bound index buffer.
    glDrawElements(glPrimitive(d.primitive), static_cast<GLsizei>(d.indices.size()), GL_UNSIGNED_SHORT, nullptr);
    ++_drawCalls;
    d.vertices.clear();
    d.indices.clear();
}

// Clips in three steps: Begin draws a shape into one stencil bit, Apply lets content through where
// all levels agree, and End returns to the level outside. The flush comes first because queued
// draws belong to the step before.
void GLRenderer::stencilStep(StencilStep step, bool inverted, float alphaThreshold)
{
    auto& d = *_impl;
    flush();
    auto applyLevel = [&]() {
        if (d.stencilDepth == 0) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        // For two levels, the first normal and the second inverted, the mask is 3 and the
        // reference 1: a pixel passes if it lies inside the first shape and outside the second.
        GLuint mask = (1u << d.stencilDepth) - 1;
        GLuint ref = 0;
        for (int i = 0; i < d.stencilDepth; ++i)
            if (!d.stencilInverted[static_cast<size_t>(i)]) ref |= 1u << i;
        glEnable(GL_STENCIL_TEST);
        // Content is tested against the shapes but must not change them, as outer levels still
        // need their bits after an inner one ends.
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, static_cast<GLint>(ref), mask);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    };
    switch (step) {
    case StencilStep::Begin: {
        if (d.stencilDepth >= 8) {
            logMessage(LogLevel::Warning, "renderer: clipping nested deeper than 8 levels is not clipped");
            d.stencilInverted.push_back(inverted);
            ++d.stencilDepth;
            return;
        }
        GLuint bit = 1u << d.stencilDepth;
        d.stencilInverted.push_back(inverted);
        ++d.stencilDepth;
        glEnable(GL_STENCIL_TEST);
        // The mask limits the clear as well as the writes to this level's bit, so the outer shapes
        // stay intact.
        glStencilMask(bit);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        // Each fragment of the shape passes and sets the bit. Inversion plays no part here; it
        // only changes the reference value used by Apply.
        glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
        glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
        // The shape leaves its mark in the stencil buffer alone and is not seen.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        d.drawingStencilShape = true;
        d.stencilAlpha = alphaThreshold;
        break;
    }
    case StencilStep::Apply:
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        d.drawingStencilShape = false;
        d.stencilAlpha = 1;
        if (d.stencilDepth <= 8) applyLevel();
        break;
    case StencilStep::End:
        if (d.stencilDepth > 0) {
            --d.stencilDepth;
            d.stencilInverted.pop_back();
        }
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        d.drawingStencilShape = false;
        // The outer levels' bits are still in the buffer, so putting back their mask and reference
        // is enough; at depth 0 the test is turned off.
        if (d.stencilDepth <= 8) applyLevel();
        break;
    }
}

// Sends drawing to a texture until endTargetPass, with passes allowed to nest. The surroundings
// are saved, then viewport, projection and clipping start afresh for the target.
void GLRenderer::beginTargetPass(RenderTarget* target, bool clear, const Color4F& clearColor)
{
    auto& d = *_impl;
    flush();
    // A pass may also run outside a frame, where onBeginFrame has not made the context current or
    // looked up the programs for it.
    if (!Renderer::isInFrame()) {
        makeCurrent();
        resolveDefaultPrograms();
    }
    if (!d.white) {
        const uint8_t px[4] = {255, 255, 255, 255};
        d.white = new Texture2D();
        d.white->initWithRGBA(px, 1, 1);
    }
    if (!d.vbo) glGenBuffers(1, &d.vbo);
    if (!d.ibo) glGenBuffers(1, &d.ibo);
    // Saved before the target is checked, so even a pass that cannot be drawn leaves an entry for
    // its endTargetPass to take off.
    d.passes.push_back({d.currentFbo, d.viewportW, d.viewportH, _projection, d.stencilDepth});
    if (!target || !buildTarget(target, d.generation)) {
        // Drawn nowhere: an unbound pass still has to pair with its end.
        d.currentFbo = d.offscreen() ? d.frameFbo : 0;
        glBindFramebuffer(GL_FRAMEBUFFER, d.currentFbo);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        return;
    }
    d.currentFbo = target->framebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, d.currentFbo);
    d.viewportW = target->width;
    d.viewportH = target->height;
    glViewport(0, 0, target->width, target->height);
    // One unit is one pixel with the origin in a corner, whatever projection the frame uses.
    _projection = Mat4::createOrthographic(0, static_cast<float>(target->width), 0,
                                           static_cast<float>(target->height), -1024, 1024);
    glDisable(GL_STENCIL_TEST);
    glEnable(GL_BLEND);
    if (clear) {
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilMask(0xFF);
        // Targets hold premultiplied colour, the clear colour too.
        const float a = clampf(clearColor.a, 0.f, 1.f);
        // Half-transparent red (1, 0, 0, 0.5) is cleared as (0.5, 0, 0, 0.5).
        glClearColor(clearColor.r * a, clearColor.g * a, clearColor.b * a, a);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    d.stencilDepth = 0;
    d.stencilInverted.clear();
}

// Flushes while the target is still bound, then goes back to the surroundings saved last. An end
// without a begin changes nothing further.
void GLRenderer::endTargetPass(RenderTarget*)
{
    auto& d = *_impl;
    flush();
    if (d.passes.empty()) return;
    auto p = d.passes.back();
    d.passes.pop_back();
    d.currentFbo = p.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, d.currentFbo);
    d.viewportW = p.w;
    d.viewportH = p.h;
    // Leaving the outermost pass returns to the frame, whose viewport may cover just a fraction of
    // it; an enclosing target is always covered whole.
    if (d.passes.empty())
        applyFrameViewport();
    else
        glViewport(0, 0, p.w, p.h);
    _projection = p.projection;
    // Also undoes the closed colour mask of a pass that had no usable target.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    d.stencilDepth = p.stencilDepth;
    d.stencilInverted.resize(static_cast<size_t>(p.stencilDepth), false);
    if (d.stencilDepth == 0) glDisable(GL_STENCIL_TEST);
}

// Reads a target back as a new image the caller owns, or null on failure. Pending draws are
// flushed first so they are in the picture if they were meant for this target, and the framebuffer
// in use is bound again afterwards.
Image* GLRenderer::newImageFromTarget(RenderTarget* target, bool flipped)
{
    auto& d = *_impl;
    if (!target || !makeCurrent()) return nullptr;
    flush();
    if (!buildTarget(target, d.generation)) return nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    Image* img = readPixels(target->width, target->height, flipped);
    glBindFramebuffer(GL_FRAMEBUFFER, d.currentFbo);
    // A target holds premultiplied colour; images are straight alpha.
    if (img) {
        uint8_t* p = img->getData();
        for (size_t i = 0; i + 3 < img->getDataLen(); i += 4) {
            unsigned a = p[i + 3];
            // Alpha 0 would divide by zero, and at 255 both forms are equal.
            if (a == 0 || a == 255) continue;
            // Divides by alpha, with half of it added for rounding: 64 at alpha 128 gives (16320 +
            // 64) / 128 = 128. A channel above its alpha would pass 255, as 200 at alpha 100 gives
            // 510, so it is capped.
            for (int k = 0; k < 3; ++k) p[i + k] = static_cast<uint8_t>(std::min(255u, (p[i + k] * 255u + a / 2) / a));
        }
    }
    return img;
}

// Reads the frame itself even when a target pass is open, then binds the current framebuffer
// again. Rows are turned to run from the top, and colours are kept as they were drawn.
Image* GLRenderer::newImageFromFrame()
{
    auto& d = *_impl;
    if (!makeCurrent()) return nullptr;
    glBindFramebuffer(GL_FRAMEBUFFER, d.offscreen() ? d.frameFbo : 0);
    Image* img = readPixels(_frameWidth, _frameHeight, true);
    glBindFramebuffer(GL_FRAMEBUFFER, d.currentFbo);
    return img;
}

}  // namespace engine
