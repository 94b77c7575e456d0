#pragma once
// The user data of every Box2D body of the table: what kind of body it is.
//
// Box2D 2.4 keeps body user data as a uintptr_t; the table always stores a
// BodyTag* there (bodyTagOf / setBodyTag), never a node pointer, because a
// ball is a BodyTag and a sprite at once (multiple, virtual inheritance).
// Tags are deleted through BodyTag*, so the destructor is virtual.

class b2Body;

// 0 ball, 1 pocket, 2 cushion.
enum class BodyType : int { Ball = 0, Pocket = 1, Cushion = 2 };

class BodyTag {
public:
    explicit BodyTag(BodyType type) : type(static_cast<int>(type)) {}
    virtual ~BodyTag() = default;

    virtual BodyType getBodyType() const { return static_cast<BodyType>(type); }
    virtual void setBodyType(BodyType t) { type = static_cast<int>(t); }

protected:
    int type;
};

class PocketTag : public BodyTag {
public:
    explicit PocketTag(int index) : BodyTag(BodyType::Pocket), pocketIndex(index) {}

    // The pocket's index in pocket order (0..5).
    virtual int getPos() const { return pocketIndex; }
    virtual void setPos(int index) { pocketIndex = index; }

private:
    int pocketIndex;
};

// The tag stored in a body, or null when there is none (or no body).
BodyTag* bodyTagOf(const b2Body* body);
void setBodyTag(b2Body* body, BodyTag* tag);
