#pragma once
// One ball on the table: a sprite drawn with the ball shader, so that its
// picture turns like a rolling sphere, a Box2D body that moves it, and three
// overlay sprites (shadow, highlight, marker ring) kept beside it in its
// parent.
//
// While a shot runs, the table calls update(dt) after every world step for
// each ball whose body is awake (the ball never schedules it): the sprite
// follows the body, its roll spin decays into motion, its picture rolls, and a
// ball slower than 0.1 m/s is put to sleep.
//
// States: on the table (shown, colliding with everything); dropping into a
// pocket (meets only the cushion, still onTable); off the table (onTable
// false, hidden at (-100, -100), body asleep and meeting nothing) and perhaps
// lying in the tray. reset() brings any state back to the first.
//
// The ball is its own body's user data (as a BodyTag), so a ball lives as
// long as its table's world: balls leave play through hide(), never by being
// destroyed.
//
// Z orders in the parent: shadow 11, ball 13, highlight 14, marker 17; while
// dropping (sunk, below the table image at 10): 7, 8, 9, 12.

#include <functional>
#include <string>

#include "engine/Math.h"
#include "engine/Sprite.h"
#include "table/BodyTag.h"
#include "table/Quaternion.h"

class b2Body;
class Physics;

// 0 the cue ball, 1..15 the object balls.
using BallNumber = int;

class BallSprite : public BodyTag, public virtual engine::Sprite {
public:
    // From GameUtils::ballTextureName(number); placed at `position`, which
    // becomes its home spot. Null when the picture does not load.
    static BallSprite* create(BallNumber number, float radius, const engine::Vec2& position, Physics* physics);
    // The same from a picture file, as ball number 1.
    static BallSprite* create(const std::string& file, float radius, const engine::Vec2& position,
                              Physics* physics);

    BallSprite();
    ~BallSprite() override;

    // Loads the picture with linear filtering; radius := half its width.
    bool initWithFile(const std::string& file) override;
    // Makes the overlays in the parent the first time the ball enters.
    void onEnter() override;
    // The frame step (see above).
    void update(float dt) override;

    virtual void createOverlays(engine::Node* parent);
    // Shadow and highlight offset along the light; light uniform.
    virtual void updateOverlays();
    virtual void setOrder(bool sunk);
    void setTexture(const std::string& file) override;
    using engine::Sprite::setTexture;

    void setRadius(float r);
    // A new state of the ball program with every uniform set.
    void setProgram();
    b2Body* createBody();
    // Moves the sprite and its body (not from inside a world step).
    void setBallPosition(const engine::Vec2& p);
    engine::Vec2 getPhysicsPosition() const;

    // textureRotation := rotation(q) * textureRotation, with
    // q = Q(y, yaw) * Q(x, pitch) * Q(z, roll).
    void setRoll(float yaw, float pitch, float roll);
    void setRoll(const Quaternion& q);
    // Rolls the picture by the way travelled since the last call (the tray).
    void rollByDisplacement();

    // Starts the drop into a pocket; called by the contact rules in the step.
    void startPocketing();
    void sendToTray();
    void hide();
    void reset();
    void hideOverlays();
    void showMarker(bool pulse);
    void hideMarker();
    void setMarkerShown(bool shown);
    // Moves the ball and its overlays to `parent` (null: the shot
    // controller's table area, see trayLink).
    void reparentTo(engine::Node* parent);
    // Shows an off-table ball faded at p, meeting nothing.
    void showGhostAt(const engine::Vec2& p);
    void resetTo(const engine::Vec2& p);

    const engine::Mat4& getTextureRotation() const { return textureRotation; }

    // What a ball needs of the shot controller: its tray and its table area.
    // The shot controller installs these; each is called only when set.
    struct TrayLink {
        std::function<void(BallSprite*)> addBall;      // a pocketed ball goes into the tray
        std::function<void(BallSprite*)> releaseBall;  // a reset ball leaves the tray
        std::function<engine::Node*()> tableArea;      // where reparentTo(nullptr) puts a ball
    };
    static TrayLink trayLink;

    // Light above the table, in the parent's space.
    static constexpr engine::Vec3 kLightPosition{447, 220, 1200};
    static constexpr int kOverlayTag = 99981;

    Physics* physics = nullptr;
    bool onTable = true;
    b2Body* body = nullptr;
    BallNumber ballNumber = 1;
    engine::Vec2 homePosition;
    // Remaining roll spin, radians of picture roll per second: x about the
    // picture's vertical axis (rolling along x), y about its horizontal axis.
    engine::Vec2 spin;
    engine::Sprite* shadow = nullptr;
    engine::Sprite* highlight = nullptr;
    engine::Sprite* marker = nullptr;
    engine::Vec3 lightPosition = kLightPosition;
    float radius = 0;
    engine::Mat4 textureRotation;
    std::string textureFile;
    engine::Vec2 lastRollPosition;
    bool overlaysCreated = false;

protected:
    static BallSprite* create(const std::string& file, BallNumber number, float radius, const engine::Vec2& position,
                              Physics* physics);
    bool initBall(BallNumber number, float radius, const engine::Vec2& position, Physics* physics);
    void setBrightness(float brightness);
    void setFilter(uint16_t category, uint16_t mask, int16_t group);
    void forEachOverlay(const std::function<void(engine::Sprite*)>& fn) const;
    engine::Vec3 lightDirection() const;
};
