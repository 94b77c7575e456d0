/*
 * Keeps the last text inside the program and also offers it to SDL, so getText returns what
 * setText last received even when the system clipboard rejects it.
 */
#include "engine/Clipboard.h"

#include <SDL.h>

#include "engine/Log.h"

namespace engine {

namespace {
std::string& kept()
{
    static std::string text;
    return text;
}
}  // namespace

bool Clipboard::setText(const std::string& text)
{
    kept() = text;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log("clipboard: the system clipboard refused the text (%s)", SDL_GetError());
        return false;
    }
    return true;
}

const std::string& Clipboard::getText() { return kept(); }

}  // namespace engine
