#pragma once
// The view: the frame (the window's size in pixels, before the frame zoom),
// the design resolution the game lays itself out in, and the visible area
// that the resolution policy makes of the two.
//
// This class is the headless view: it keeps the sizes and does the policy
// arithmetic, with no window. The desktop window derives from it.
//
// Policies (frame w x h, design W x H):
// - FIXED_WIDTH: the design width stays W, the design height becomes
//   W * h / w, so the whole frame is visible. 1440 x 720 with a design of
//   1280 x 720 gives a visible size of 1280 x 640.
// - FIXED_HEIGHT: likewise with the height kept.
// - EXACT_FIT: the design is stretched over the frame, both kept.
// - SHOW_ALL: uniform scale so the whole design fits (borders).
// - NO_BORDER: uniform scale so the design fills the frame (cut off); the
//   visible size is the part of the design that is shown.
// The visible origin is (0, 0) for FIXED_*, EXACT_FIT and SHOW_ALL, and the
// offset of the shown part for NO_BORDER.

#include <string>

#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

enum class ResolutionPolicy { EXACT_FIT, NO_BORDER, SHOW_ALL, FIXED_HEIGHT, FIXED_WIDTH };

// Bits per channel of the GL surface, asked for before the surface exists.
struct GLContextAttrs {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
};

class View : public Ref {
public:
    // A view with frame size `rect.size`; the window is `frameZoom` times larger.
    static View* create(const std::string& name, const Rect& rect, float frameZoom = 1.0f);
    virtual bool init(const std::string& name, const Rect& rect, float frameZoom);

    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getName() const { return _name; }

    virtual void setFrameSize(float width, float height);
    const Size& getFrameSize() const { return _frameSize; }
    virtual void setFrameZoom(float zoom);
    float getFrameZoom() const { return _frameZoom; }

    // Non-positive sizes are refused (logged).
    virtual void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // After the policy's adjustment (FIXED_WIDTH: 1280 x 640 for the example above).
    const Size& getDesignResolutionSize() const { return _designSize; }
    ResolutionPolicy getResolutionPolicy() const { return _policy; }

    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    // Frame pixels per design point.
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    // Where the design area lies in the frame, in frame pixels.
    Rect getViewportRect() const { return _viewport; }

    // A point in frame pixels (origin top left, y down, as windows give them)
    // to design coordinates (origin bottom left, y up).
    Vec2 convertFrameToDesign(const Vec2& framePoint) const;
    // The inverse: design coordinates to frame pixels (for hosts that feed
    // design points in through the window's own input path).
    Vec2 convertDesignToFrame(const Vec2& designPoint) const;

    // Hooks for a real window; the headless view has nothing to show.
    virtual bool isOpen() const { return true; }
    virtual void swapBuffers() {}
    virtual void pollEvents() {}
    virtual void end() {}

protected:
    void updateDesignResolution();

    std::string _name;
    Size _frameSize;
    float _frameZoom = 1.0f;
    Size _requestedDesignSize;
    Size _designSize;
    ResolutionPolicy _policy = ResolutionPolicy::SHOW_ALL;
    float _scaleX = 1.0f, _scaleY = 1.0f;
    Rect _viewport;
};

}  // namespace engine
