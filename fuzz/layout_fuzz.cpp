// Fuzzes the layout loader with arbitrary layout text: whatever loads is
// drawn and its timeline played, as a downloaded cue look would be.
#include "engine/ui/LayoutLoader.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string folder = fuzz::folder().string();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::LayoutTimeline* timeline = nullptr;
    if (engine::Node* root = engine::LayoutLoader::loadFromString(text, folder, "fuzz layout", &timeline)) {
        root->retain();
        if (timeline) {
            timeline->setLoop(true);
            timeline->startWithTarget(root);
            for (int i = 0; i < 4; ++i) timeline->step(0.3f);
            timeline->stop();
        }
        fuzz::drawTree(root);
        root->release();
    }
    fuzz::dropEngineObjects();
    return 0;
}
