/* The floor under the game's launch: an SDL2 window of the game's size with a
 * GLES2 context on EGL, as the engine opens it, cleared once and presented,
 * then kept open for a few seconds. Nothing of the game is loaded, so
 * scripts/launch_probe.py run on it gives what the platform alone costs
 * (linking SDL2 and GLES, X, Mesa with its LLVM, the first present).
 *
 *   cc scripts/bare_window.c $(pkg-config --cflags --libs sdl2 glesv2) -o /tmp/bare_window
 *   scripts/launch_probe.py --settle 2 -- /tmp/bare_window [WIDTH HEIGHT]
 */
#include <GLES2/gl2.h>
#include <SDL.h>
#include <stdlib.h>

int main(int argc, char** argv)
{
    int width = argc > 2 ? atoi(argv[1]) : 2016, height = argc > 2 ? atoi(argv[2]) : 1008;
    setenv("XCOMPOSEFILE", "/dev/null", 0); /* as the desktop host does */
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_OPENGL);
    if (!window || !SDL_GL_CreateContext(window)) return 1;
    glClearColor(0.08f, 0.39f, 0.23f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    SDL_Delay(5000);
    return 0;
}
