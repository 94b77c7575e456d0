#pragma once
// Layout files: a JSON node tree that builds a screen's widgets, a popup's
// box or an animated look (sprites, particles and a timeline), and the
// timeline that may come with it.
//
// File format
//   {
//     "sheets":   ["ui.json"],          sprite sheets to load first (optional)
//     "root":     { node },             the tree (required)
//     "timeline": { timeline }          keyframe animation (optional)
//   }
// Every file named inside (images, sheets, fonts, particle files) is looked
// for beside the layout file first, then through the search paths.
//
// A node is an object with a "type" and optional members:
//   type       "Node" | "Sprite" | "Label" | "ParticleSystem" | "ProgressTimer"
//              | "Widget" | "Layout" | "ImageView" | "Button" | "Text"
//              | "TextBMFont" | "TextAtlas" | "LoadingBar" | "ScrollView"
//              | "ListView"
//   name "s", tag int, z int (local z order), globalZ number,
//   position [x, y], anchor [x, y] (default: the type's own), size [w, h]
//   (content size; for image widgets it also stops the size following the
//   image), scale number or [sx, sy], rotation degrees (clockwise),
//   visible bool, opacity 0..255, color [r, g, b], cascadeOpacity bool,
//   cascadeColor bool, children [nodes] (drawn in their z, then list order).
// Widgets also take: enabled, bright, touchEnabled, swallowTouches (bools).
// Images: "image" (and a button's "normal", "pressed", "disabled", a
// layout's "backgroundImage") is a file name or {"path": "...", "kind": k}
// with kind 0 = file, 1 = sprite frame (from a loaded sheet).
// By type:
//   Sprite         image, flipX, flipY
//   ImageView      image, scale9 bool, capInsets [x, y, w, h] (the centre
//                  rectangle, y down from the top edge)
//   Button         normal, pressed, disabled, scale9, capInsets,
//                  title {text, font, color [r, g, b], outline}
//   Label / Text   text, font, textColor [r, g, b, a], outline, shadow,
//                  align "left"|"center"|"right", valign "top"|"center"|"bottom",
//                  area [w, h] (wrap and align in that box);
//                  a Label may name "fnt" (bitmap font) or "charMap" instead
//                  of a font
//   TextBMFont     text, fnt "file.fnt"
//   TextAtlas      text, charMap {file, itemWidth, itemHeight, startChar "0"}
//   LoadingBar     image, percent, direction "left"|"right", scale9, capInsets
//   Layout         backgroundImage, backgroundScale9, backgroundCapInsets,
//                  backgroundColor [r, g, b], backgroundGradient
//                  [[r, g, b], [r, g, b]] (top, bottom), backgroundOpacity,
//                  clipping bool
//   ScrollView     Layout's members, direction "vertical"|"horizontal"|"both"|
//                  "none", innerSize [w, h]; children go into the inner container
//   ListView       ScrollView's members, itemsMargin, gravity "left"|"right"|
//                  "center"|"top"|"bottom"; children (widgets only) are its items
//   ParticleSystem file (particle format, ParticleSystem.h), positionType
//                  "free"|"relative"|"grouped"
//   ProgressTimer  image, progressType "bar"|"radial", midpoint [x, y],
//                  barChangeRate [x, y], percentage, reverse bool
//   font = {"file": "x.ttf", "size": 24} (TTF) or {"name": "", "size": 24}
//   (system font; empty = default); outline = {"color": [r, g, b, a],
//   "width": 1}; shadow = {"color": [r, g, b, a], "offset": [x, y], "blur": 0}.
//
// A timeline animates named nodes of the tree:
//   { "fps": 60, "length": 120 (frames; default: the last key),
//     "tracks": [ {"node": "glow", "property": "rotation",
//                  "keys": [[0, 0], [60, 180, "out"], [120, 360]]} ] }
// "node" is found by name anywhere below the root ("" or absent: the root).
// Properties: x, y, position [x, y], scale, scaleX, scaleY, rotation,
// opacity, visible (bool), color [r, g, b]. A key is [frame, value] or
// [frame, value, ease]; the ease shapes the way to the next key: "linear"
// (default), "in", "out", "inout" (quadratic), "step" (hold). Keys must be in
// increasing frame order. Before the first key a track holds its first
// value, after the last its last one.
//
// Failure: a missing or unreadable file, text that is not JSON, or a
// structure that breaks the format (no root, a node that is not an object,
// an unknown type, a member of the wrong type, a ListView child that is not
// a widget, nodes nested more than 64 deep, a malformed timeline) gives null
// and one logged line naming the file and the member. Missing assets do not fail the load: an image, frame,
// font or sheet that does not load is logged and the node stays empty (a
// particle system that cannot be made is left out).
//
// Engine thread only.

#include <string>
#include <vector>

#include "engine/Action.h"
#include "engine/Node.h"
#include "engine/RefVector.h"

namespace engine {

// Keyframe animation of a loaded layout, run as an action on the layout's
// root: runAction(timeline). Time advances by each step's dt, the first step
// counting none (Action.h); the pose of the start frame is applied when it
// starts. Looping (gotoFrameAndPlay with
// loop, or setLoop) wraps from the last frame back to frame 0 and never
// ends; otherwise the action is done at its last frame.
class LayoutTimeline : public Action {
public:
    enum class Property { X, Y, POSITION, SCALE, SCALE_X, SCALE_Y, ROTATION, OPACITY, VISIBLE, COLOR };
    enum class Ease { LINEAR, IN, OUT, IN_OUT, STEP };
    struct Key {
        float frame = 0;
        float value[3] = {0, 0, 0};
        Ease ease = Ease::LINEAR;
    };
    struct Track {
        std::string node;
        Property property = Property::X;
        std::vector<Key> keys;
    };

    static LayoutTimeline* create(float fps, float lengthFrames, std::vector<Track> tracks);
    bool init(float fps, float lengthFrames, std::vector<Track> tracks);

    LayoutTimeline* clone() const override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

    // Where to start and whether to loop; takes effect at the next start,
    // or at once when running.
    void gotoFrameAndPlay(float frame, bool loop);
    void setLoop(bool loop) { _loop = loop; }
    bool isLoop() const { return _loop; }
    float getFps() const { return _fps; }
    float getLengthFrames() const { return _length; }
    float getDuration() const { return _fps > 0 ? _length / _fps : 0; }
    float getCurrentFrame() const { return _time * _fps; }
    const std::vector<Track>& getTracks() const { return _tracks; }

private:
    void applyFrame(float frame);

    float _fps = 60;
    float _length = 0;
    std::vector<Track> _tracks;
    RefVector<Node> _bound;      // the bound descendants, kept alive while running
    std::vector<Node*> _boundRaw;  // one per track (null: name not found)
    float _startFrame = 0;
    float _time = 0;
    bool _loop = false;
    bool _done = false;
    bool _firstStep = true;
};

class LayoutLoader {
public:
    // The tree (autoreleased), or null (logged). When `timeline` is given it
    // receives the file's timeline (autoreleased) or null when it has none.
    static Node* load(const std::string& file, LayoutTimeline** timeline = nullptr);
    // The same from text; `folder` is where the names inside are looked for
    // first ("" for the search paths only), `what` names it in logged lines.
    static Node* loadFromString(const std::string& json, const std::string& folder, const std::string& what,
                                LayoutTimeline** timeline = nullptr);
};

}  // namespace engine
