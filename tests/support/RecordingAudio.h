#pragma once
// Sound in tests: a recording backend on the audio engine, so a test sees
// every call that was made and nothing is heard.

#include <string>
#include <vector>

#include "engine/AudioEngine.h"

// Installs a fresh recording backend, its calls cleared, and returns it. The
// audio engine owns it; it lives until the next Engine::reset.
engine::RecordingAudioBackend* installRecordingAudio();

// The recorded calls of one kind ("playEffect", "playMusic", ...), in order.
std::vector<engine::RecordingAudioBackend::Call> callsOf(const engine::RecordingAudioBackend& audio,
                                                         const std::string& op);
