#pragma once
// One ball on the table: a BallBody (its Box2D body and simulated state) drawn
// as a sprite with the ball shader, so that its picture turns like a rolling
// sphere, with three overlay sprites (shadow, highlight, marker ring) kept
// beside it in its parent.
//
// The simulation steps the ball (BallBody's frame step, after every world
// step while its body is awake; the ball never schedules its own update) and
// the sprite draws what it did: it follows the body, its picture rolls by the
// step's roll, its overlays follow. A drop into a pocket sinks the ball below
// the table image after 0.07 s (dimmed, without shadow and highlight) and at
// its end hides the ball and sends it to the tray.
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
#include "table/BallBody.h"
#include "table/Quaternion.h"

class BallSprite : public BallBody, public virtual engine::Sprite {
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
    // The frame step (BallBody::frameStep), drawn.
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
    // A number from the C library's generator, uniform in [-1, 1): one draw
    // of a ball's random starting roll.
    static float randomSigned();
    // Rolls the picture by the way travelled since the last call (the tray).
    void rollByDisplacement();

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

    engine::Vec2 homePosition;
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
    void forEachOverlay(const std::function<void(engine::Sprite*)>& fn) const;
    engine::Vec3 lightDirection() const;
    void onFrameStepped(const engine::Vec3& roll) override;
    void onSunk() override;
    void onDropEnded() override;
};
