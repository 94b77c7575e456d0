#pragma once
// An offscreen GL renderer for render tests: EGL on Mesa's software
// renderer, which CI has. Its visible size is its frame.

#include <memory>

#include "engine/GLRenderer.h"

// Null when no offscreen context can be made (the caller asserts).
inline std::unique_ptr<engine::GLRenderer> offscreenRenderer(int width, int height)
{
    auto renderer = engine::GLRenderer::createOffscreen(width, height);
    if (renderer) renderer->setVisibleSize(engine::Size(static_cast<float>(width), static_cast<float>(height)));
    return renderer;
}
