#pragma once
// The aim prediction drawn around the cue ball, in a space whose origin the
// cue ball keeps at its centre: the ghost ball where the cue ball first
// touches (white, or red for a wrong target), the line to it, the cue ball's
// path after the contact and the object ball's path.

#include "engine/Math.h"
#include "engine/Node.h"

class GuideShapesNode;

class AimGuideNode : public engine::Node {
public:
    static AimGuideNode* create();
    bool init() override;

    // clear(), then drawGuide().
    void setGuide(const engine::Vec2& ghost, float radius, const engine::Vec2& cueDirection, float cueLength,
                  const engine::Vec2& objectDirection, float objectLength, bool wrongTarget);
    // Draws one path without clearing (several paths may share one clear()).
    void drawGuide(const engine::Vec2& ghost, float radius, const engine::Vec2& cueDirection, float cueLength,
                   const engine::Vec2& objectDirection, float objectLength, bool wrongTarget);
    void clear();

    GuideShapesNode* getShapes() const { return shapes; }

protected:
    GuideShapesNode* shapes = nullptr;
};
