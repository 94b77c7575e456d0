#pragma once
// The action manager and the event dispatcher come from their own modules;
// until both are in the tree the core builds without them.
#if __has_include("engine/ActionManager.h")
#include "engine/ActionManager.h"
#define ENGINE_HAVE_ACTIONS 1
#else
#define ENGINE_HAVE_ACTIONS 0
#endif
#if __has_include("engine/EventDispatcher.h")
#include "engine/EventDispatcher.h"
#define ENGINE_HAVE_EVENTS 1
#else
#define ENGINE_HAVE_EVENTS 0
#endif
