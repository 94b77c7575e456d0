// Fuzzes the bitmap-font (.fnt) reader. The run's folder holds a page image,
// so inputs naming "page.png" get as far as laying out and drawing text.
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "support.h"

namespace {

void providePage()
{
    static const bool done = [] {
        const std::string target = (fuzz::folder() / "page.png").string();
        auto* files = engine::FileUtils::getInstance();
        const engine::Data page = files->getDataFromFile("cues/cue_1/cue_glint.png");
        if (page.isNull() || !files->writeDataToFile(page, target))
            fuzz::fail("bmfont_fuzz", "no page image");
        return true;
    }();
    (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    providePage();
    const std::string path = fuzz::writeInput(data, size, "font.fnt");
    if (engine::Label* label = engine::Label::createWithBMFont(path, "AB gq\n1 \xC3\xA9!")) {
        label->getContentSize();
        label->setDimensions(40, 0);
        label->setString("Wrapped text over several lines");
        fuzz::drawTree(label);
    }
    fuzz::dropEngineObjects();
    return 0;
}
