/*
 * Keeps track of which GL context is live, so that GPU objects are deleted only in the context
 * that made them. beginContext hands out a new number and endContext puts the current one back to
 * 0. The delete functions do nothing when the number they are given differs from it.
 */
#include "renderer/GLDevice.h"

#include <GLES2/gl2.h>

#include "engine/Log.h"

namespace engine::gldevice {
namespace {
uint64_t s_current = 0;
// Outlives endContext: after context 1 ends the next is 2, so old objects cannot match it.
uint64_t s_last = 0;
}  // namespace

uint64_t currentGeneration() { return s_current; }

uint64_t beginContext()
{
    s_current = ++s_last;
    return s_current;
}

void endContext() { s_current = 0; }

void deleteTexture(uint32_t name, uint64_t generation)
{
    if (name && generation && generation == s_current) glDeleteTextures(1, &name);
}

void deleteTarget(uint32_t framebuffer, uint32_t depthStencil, uint64_t generation)
{
    if (!generation || generation != s_current) return;
    if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
    if (depthStencil) glDeleteRenderbuffers(1, &depthStencil);
}

void deleteProgram(uint32_t program, uint32_t vs, uint32_t fs, uint64_t generation)
{
    if (!generation || generation != s_current) return;
    if (program) glDeleteProgram(program);
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

bool checkError(const char* where)
{
    if (!s_current) return false;
    GLenum e = glGetError();
    if (e == GL_NO_ERROR) return false;
    logMessage(LogLevel::Error, "GL error 0x%04x in %s", e, where);
    while (glGetError() != GL_NO_ERROR) {}
    return true;
}

}  // namespace engine::gldevice
