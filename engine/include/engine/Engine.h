#pragma once
// The engine's services taken down as one, in one fixed order.
//
// Each service is a process-wide instance reached through its getInstance()
// and made on first use: the Director (with its scheduler, action manager and
// event dispatcher) and the autorelease pool; the animation, sprite-frame,
// texture and shader caches; the audio engine; the HTTP client; the async task
// pool. getInstance() stays the way to reach each one, also after these calls.
//
// reset() brings every service back to a fresh start, in this order:
//   1. the Director (Director::reset): every scene exits and is released;
//      timers, actions and posted functions are dropped; listeners removed;
//      view and renderer unset; the autorelease pool drained. Nodes go first,
//      so what they do as they go still finds every service below in place,
//      and the caches then hold the last references to what they cached;
//   2. the caches: animations, then sprite frames, then textures (after the
//      asynchronous loads on their way have finished), then shader programs
//      with their shared states;
//   3. the audio engine: its backend closes; the next use opens the default one;
//   4. the HTTP client: its worker is joined; answers not yet delivered are
//      dropped, their callbacks never run;
//   5. the async task pool: its workers are joined; callbacks not yet run are
//      dropped;
//   6. what the stopped workers posted meanwhile is dropped and the
//      autorelease pool drained once more.
// The GL context of a renderer that was set should still exist during the
// call, so that the textures and programs let go of their GL objects in it.
//
// shutdown() is the same at exit, and then folds the key-value store's log
// back into its file. The host calls it after the last frame (the game has
// saved its records by then); nothing of the engine is used after it.
//
// Neither touches host configuration or what may still be in use elsewhere:
// FileUtils' paths, the key-value store (it stays open: detached save jobs may
// still write), the registered Application, the host-method table, the log
// level and sink, the clock mode.
//
// Engine thread only.

namespace engine {

class Engine {
public:
    static void reset();
    static void shutdown();

    Engine() = delete;
};

}  // namespace engine
