#pragma once
// CellStrip: an endless horizontal row of equal cells of which only those
// covering the visible area exist. A small pool of cell nodes is made on
// demand and reused: at every update each pool cell that is needed is shown,
// placed at its segment index and filled again; the others are hidden. The
// pool only grows, and only to the number of cells the visible area needs
// (the visible width over the cell width, plus one for a cell cut at each
// side).
//
// Cell n of the pool shows index first + n at x = W x (first + n), tag
// index + 1000, where first = floor(left / W) and the visible area is the
// rectangle between the strip-space images of the screen's corners.
//
// The strip is not scheduled by itself: its owner calls update(dt). Engine
// thread only.

#include <vector>

#include "engine/Math.h"
#include "engine/Node.h"

class CellStrip : public engine::Node {
public:
    // Tags of shown cells are their index plus this.
    static constexpr int kCellTagBase = 1000;

    bool init() override;
    // Recycles the cells over the visible area, then the debug overlay.
    void update(float dt) override;

    virtual float getCellWidth() const { return cellWidth; }
    // A new empty node of (cell width, 720).
    virtual engine::Node* createCell();
    // Shows segment `index` in `cell`; nothing here.
    virtual void fillCell(engine::Node* cell, int index);

    // The rectangle between the strip-space images of the screen points
    // (0, 0) and (visible width, visible height).
    engine::Rect getVisibleRect() const;
    void recycleCells(const engine::Rect& rect);
    // With `debug` on, each visible cell is outlined and labelled
    // "pool index:segment index"; with it off, any such drawing is removed.
    void drawDebugOverlay(const engine::Rect& rect);

    // Number of pool cells a visible rectangle needs (0 when W is 0).
    static int cellsNeeded(const engine::Rect& rect, float cellWidth);

    std::vector<engine::Node*> cells;  // the pool; children of the strip
    float cellWidth = 500;
    bool debug = false;
    engine::Color4F debugColour;
};
