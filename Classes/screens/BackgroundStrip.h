#pragma once
// BackgroundStrip: a cell strip whose cells are images (sprites anchored at
// their lower left), either one fixed image for every cell or an image named
// by the cell's index. Two hooks let an owner add to a cell when it is made
// and when it is filled (the level map's unlock overlays).
//
// Its update recycles the cells only when there is something to show: a name
// function, or a fixed image that is available (a sprite frame in the cache,
// or a file the texture cache can load).

#include <functional>
#include <string>

#include "engine/ui/Widget.h"
#include "screens/CellStrip.h"

class BackgroundStrip : public CellStrip {
public:
    using NameFunction = std::function<std::string(int index)>;

    static BackgroundStrip* create(const std::string& imageName, engine::ui::TextureResType type);
    static BackgroundStrip* create(NameFunction nameFunction, engine::ui::TextureResType type);

    bool init() override;
    void update(float dt) override;
    // An empty sprite, anchor (0, 0), then createCellHook.
    engine::Node* createCell() override;
    // The cell's image by name function or fixed name, then fillCellHook.
    void fillCell(engine::Node* cell, int index) override;

    void setTexture(const std::string& name, engine::ui::TextureResType type);
    void setNameFunction(NameFunction function, engine::ui::TextureResType type);

    std::string imageName;
    engine::ui::TextureResType imageType = engine::ui::TextureResType::LOCAL;
    NameFunction nameFunction;
    engine::ui::TextureResType nameType = engine::ui::TextureResType::LOCAL;
    std::function<void(engine::Node* cell)> createCellHook;
    std::function<void(engine::Node* cell, int index)> fillCellHook;

private:
    bool fixedImageAvailable() const;
};
