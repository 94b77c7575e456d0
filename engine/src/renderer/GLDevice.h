#pragma once
// The GL context the engine draws with, as seen by textures and programs.
// A generation number names each context; GPU objects remember the generation
// they were made in, so after the context is made anew they rebuild themselves.

#include <cstdint>
#include <string>

namespace engine::gldevice {

// The generation of the live GL context, 0 when there is none.
uint64_t currentGeneration();
// Called by the GL backend when its context becomes live (returns the new
// generation) and when it goes away.
uint64_t beginContext();
void endContext();

// Deletes GPU objects of the live context; objects of an older context are
// already gone with it.
void deleteTexture(uint32_t name, uint64_t generation);
void deleteTarget(uint32_t framebuffer, uint32_t depthStencil, uint64_t generation);
void deleteProgram(uint32_t program, uint32_t vs, uint32_t fs, uint64_t generation);

// The GL error of the last call, checked and logged with `where`.
bool checkError(const char* where);

}  // namespace engine::gldevice
