#pragma once
// The OpenGL ES 2 backend, in an SDL2 window or offscreen.
//
// Offscreen it runs on EGL with Mesa's software rasteriser (surfaceless
// platform, no display needed) and draws into a framebuffer object of the
// frame size; that is how tests and the headless host take screenshots.
//
// Batching is the queue's (Renderer.h): one draw call a batch.
//
// The renderer owns its GL context. recreateContext() makes it anew, as a
// mobile host does after losing its surface: every texture, program and target
// rebuilds itself from what it kept on first use, and EVENT_RENDERER_RECREATED
// is dispatched.

#include <functional>
#include <memory>
#include <string>

#include "engine/Renderer.h"

namespace engine {

// Bits asked of the window's default framebuffer.
struct GLSurfaceBits {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class GLRenderer : public Renderer {
public:
    // Starts loading the GL driver (Mesa's, with its LLVM: some 20 ms of
    // loading and binding) on a helper thread, so that it overlaps the work a
    // host does before its first renderer; that renderer waits for it and
    // finds the driver loaded. Optional; later calls do nothing.
    static void preloadDriver();
    // Offscreen rendering into a frame of width x height pixels; null (logged)
    // when no EGL display or GLES2 context can be had.
    static std::unique_ptr<GLRenderer> createOffscreen(int width, int height);
    // A resizable SDL2 window of that size in pixels; null (logged) when no
    // window can be opened (no display).
    static std::unique_ptr<GLRenderer> createWindow(const std::string& title, int width, int height,
                                                    const GLSurfaceBits& bits = {});
    ~GLRenderer() override;

    bool isOffscreen() const;
    // The SDL_Window* of a window renderer, else null.
    void* getWindowHandle() const;
    int getFrameWidth() const { return _frameWidth; }
    int getFrameHeight() const { return _frameHeight; }
    // Offscreen: a new frame size. Window: called after the window was resized.
    void setFrameSize(int width, int height);
    // Window: shows the frame drawn (swap). Offscreen: nothing.
    void present();
    // Waits until the GPU (or the software rasteriser's threads) has drawn
    // everything asked of it: for timing frames.
    void finish();

    // Makes the context anew (see above) and raises the recreated event.
    void recreateContext();
    // What runs after a recreation; by default it dispatches
    // EVENT_RENDERER_RECREATED through the Director's event dispatcher.
    void setRecreatedHandler(std::function<void()> handler) { _recreatedHandler = std::move(handler); }

    // Draw calls issued in the last frame (after batching).
    size_t getDrawCallCount() const { return _lastDrawCalls; }
    // GL_RENDERER / GL_VERSION strings.
    std::string getDeviceName() const;

    Image* newImageFromTarget(RenderTarget* target, bool flipped = true) override;
    Image* newImageFromFrame() override;

    struct Impl;

protected:
    void onBeginFrame() override;
    void onEndFrame() override;
    void drawTriangles(const TrianglesDraw& draw, bool newBatch) override;
    void stencilStep(StencilStep step, bool inverted, float alphaThreshold) override;
    void beginTargetPass(RenderTarget* target, bool clear, const Color4F& clearColor) override;
    void endTargetPass(RenderTarget* target) override;
    void flush() override;

private:
    GLRenderer();
    bool makeCurrent();
    void applyFrameViewport();
    void resolveDefaultPrograms();

    std::unique_ptr<Impl> _impl;
    int _frameWidth = 0;
    int _frameHeight = 0;
    size_t _drawCalls = 0;
    size_t _lastDrawCalls = 0;
    std::function<void()> _recreatedHandler;
};

}  // namespace engine
