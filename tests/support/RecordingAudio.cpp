#include "RecordingAudio.h"

#include <memory>

engine::RecordingAudioBackend* installRecordingAudio()
{
    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    engine::RecordingAudioBackend* audio = backend.get();
    engine::AudioEngine::getInstance()->setBackend(std::move(backend));
    audio->clearCalls();  // the engine hands its volumes to every new backend
    return audio;
}

std::vector<engine::RecordingAudioBackend::Call> callsOf(const engine::RecordingAudioBackend& audio,
                                                         const std::string& op)
{
    std::vector<engine::RecordingAudioBackend::Call> out;
    for (const auto& c : audio.calls())
        if (c.op == op) out.push_back(c);
    return out;
}
