/*
 * Builds a node tree, and optionally its timeline, from a JSON layout. load finds and reads the
 * file, and loadFromString parses the text and hands it to a Builder, which loads the sprite
 * sheets first, then the nodes, then the timeline. For each node, build picks a maker by the
 * "type" member, applies the members common to all kinds, and recurses through addChildren. Format
 * errors collect in one string shared by all JsonFields readers and make the whole load return
 * null. Assets that do not load are mostly just logged, and the tree is built without them.
 */
#include "engine/ui/LayoutLoader.h"

#include <rapidjson/document.h>

#include <array>
#include <initializer_list>
#include <utility>

#include "base/JsonParse.h"
#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "ui/JsonFields.h"

namespace engine {

using ui::JsonFields;
using ui::TextureResType;
using Value = rapidjson::Value;

namespace {

// For LOCAL the path is a file name, for PLIST the name of a sprite frame.
struct ImageRef {
    std::string path;
    TextureResType kind = TextureResType::LOCAL;
};

// What every kind of node may give, read before the kind's own members.
struct NodeBasics {
    std::string where;
    bool scale9 = false;
    Rect insets;
    std::string text;
};

// The start character defaults to the digit zero, for maps that begin with the digits.
struct CharMapSpec {
    std::string file, start = "0";
    int width = 0, height = 0;
};

// A switch of a node kind, read over what the node has.
template <class T>
struct Flag {
    const char* key;
    bool (*get)(const T&);
    void (*set)(T&, bool);
};

// All are read before any is set: setting one may change what another reads.
template <class T, size_t N>
void readFlags(JsonFields& f, T& object, const Flag<T> (&flags)[N])
{
    // The array starts from the object's current state, so a member that is absent, or of the
    // wrong type, writes back the value that was there.
    std::array<bool, N> values{};
    for (size_t i = 0; i < N; ++i) values[i] = flags[i].get(object);
    for (size_t i = 0; i < N; ++i) f.readBool(flags[i].key, values[i]);
    for (size_t i = 0; i < N; ++i) flags[i].set(object, values[i]);
}

// Supporting another switch takes one more entry here, since readFlags takes its count from the
// array.
const Flag<Node> kNodeFlags[] = {
    {"cascadeOpacity", [](const Node& n) { return n.isCascadeOpacityEnabled(); },
     [](Node& n, bool on) { n.setCascadeOpacityEnabled(on); }},
    {"cascadeColor", [](const Node& n) { return n.isCascadeColorEnabled(); },
     [](Node& n, bool on) { n.setCascadeColorEnabled(on); }},
};
const Flag<ui::Widget> kWidgetFlags[] = {
    {"enabled", [](const ui::Widget& w) { return w.isEnabled(); }, [](ui::Widget& w, bool on) { w.setEnabled(on); }},
    {"bright", [](const ui::Widget& w) { return w.isBright(); }, [](ui::Widget& w, bool on) { w.setBright(on); }},
    {"touchEnabled", [](const ui::Widget& w) { return w.isTouchEnabled(); },
     [](ui::Widget& w, bool on) { w.setTouchEnabled(on); }},
    {"swallowTouches", [](const ui::Widget& w) { return w.isSwallowTouches(); },
     [](ui::Widget& w, bool on) { w.setSwallowTouches(on); }},
};

// Nine-slice widgets take the same two members.
template <class W>
W* withNineSlice(W* widget, const NodeBasics& basics)
{
    // A null widget passes straight through, so the makers can wrap a create call and test the
    // result once.
    if (widget) {
        widget->setScale9Enabled(basics.scale9);
        widget->setCapInsets(basics.insets);
    }
    return widget;
}

template <class E>
bool readEnum(JsonFields& f, const char* key, std::initializer_list<std::pair<const char*, E>> names, E& out)
{
    std::string s;
    // An absent member is no error. The result is true only when a known name was read, and
    // otherwise `out` keeps the caller's default.
    if (!f.has(key)) return false;
    f.readString(key, s);
    if (!f.ok()) return false;
    for (const auto& [name, value] : names)
        if (s == name) {
            out = value;
            return true;
        }
    std::string expected;
    // Lists the accepted names for the message, for instance "left", "right", so a new entry in
    // the table shows up there by itself.
    for (const auto& [name, value] : names) expected += std::string(expected.empty() ? "\"" : ", \"") + name + "\"";
    f.wrong(key, "one of " + expected);
    return false;
}


// Serves one load: it holds the folder for relative names, the name used in messages, and the
// first error. Makers return plain nodes and leave the common members and the children to build.
class Builder {
public:
    Builder(std::string folder, std::string what) : _folder(std::move(folder)), _what(std::move(what)) {}

    // Any text here means the load has failed. The JsonFields readers get a pointer to it, so it
    // is tested after steps that may have read something.
    std::string error;

    // Autoreleased node; null with `error` set on a format error, null with
    // `error` empty for a node that is left out.
    Node* build(const Value& v, const std::string& where);
    LayoutTimeline* buildTimeline(const Value& v);
    void loadSheets(const Value& v);

    std::string resolve(const std::string& name) const
    {
        if (name.empty() || _folder.empty() || FileUtils::isAbsolutePath(name)) return name;
        // With folder "ui", the name "ok.png" becomes "ui/ok.png" if that file exists. Otherwise
        // the name is returned unchanged, for the file lookup of whoever loads it.
        std::string beside = _folder + "/" + name;
        return FileUtils::getInstance()->isFileExist(beside) ? beside : name;
    }

private:
    bool readImage(JsonFields& f, const char* key, ImageRef& out);
    void warn(const std::string& where, const std::string& message)
    {
        // Logs without touching `error`, which is what lets the load go on after a missing asset.
        logMessage(LogLevel::Warning, "layout %s: %s: %s", _what.c_str(), where.c_str(), message.c_str());
    }

    // One step per node kind: the node (autoreleased), or null, with `error`
    // set on a format error.
    using Make = Node* (Builder::*)(JsonFields& f, const NodeBasics& basics);
    // One row of the table in findKind: the JSON name and the member function that makes the node.
    struct NodeKind {
        const char* type;
        Make make;
        bool mayBeLeftOut = false;  // null without an error leaves the node out
    };
    static const NodeKind* findKind(const std::string& type);

    Node* makeNode(JsonFields& f, const NodeBasics& basics);
    Node* makeSprite(JsonFields& f, const NodeBasics& basics);
    Node* makeLabel(JsonFields& f, const NodeBasics& basics);
    Node* makeParticles(JsonFields& f, const NodeBasics& basics);
    Node* makeProgressTimer(JsonFields& f, const NodeBasics& basics);
    Node* makeWidget(JsonFields& f, const NodeBasics& basics);
    Node* makeLayout(JsonFields& f, const NodeBasics& basics);
    Node* makeScrollView(JsonFields& f, const NodeBasics& basics);
    Node* makeListView(JsonFields& f, const NodeBasics& basics);
    Node* makeImageView(JsonFields& f, const NodeBasics& basics);
    Node* makeButton(JsonFields& f, const NodeBasics& basics);
    Node* makeText(JsonFields& f, const NodeBasics& basics);
    Node* makeTextBMFont(JsonFields& f, const NodeBasics& basics);
    Node* makeTextAtlas(JsonFields& f, const NodeBasics& basics);
    Node* makeLoadingBar(JsonFields& f, const NodeBasics& basics);

    Node* withLayout(JsonFields& f, ui::Layout* layout);
    bool readCharMap(const Value& v, const std::string& where, CharMapSpec& out);
    void applyOutline(const Value& v, const std::string& where, Label* label);
    void applyTitle(const Value& v, const std::string& where, ui::Button* button);
    void applyLayout(JsonFields& f, ui::Layout* layout);
    void applyScroll(JsonFields& f, ui::ScrollView* view);
    void applyLabelLook(JsonFields& f, Label* label);
    void applyCommon(JsonFields& f, Node* node);
    bool addChildren(JsonFields& f, Node* node);

    std::string _folder;
    std::string _what;
    // Number of build calls now on the stack; the root counts as 1.
    int _depth = 0;
};

// Files may come from a download: a tree deeper than this is refused rather
// than run the stack out.
constexpr int kMaxDepth = json::kMaxNesting;

bool Builder::readImage(JsonFields& f, const char* key, ImageRef& out)
{
    // An image is either a plain string, taken as a file, or an object with "path" and "kind".
    // True means the member was there and well formed, not that the path is non-empty or the image
    // exists.
    const Value* v = f.get(key);
    if (!v) return false;
    if (v->IsString()) {
        out.path = resolve(std::string(v->GetString(), v->GetStringLength()));
        out.kind = TextureResType::LOCAL;
        return true;
    }
    JsonFields img(*v, f.where() + "." + key, &error);
    if (!img.ok()) return false;
    int kind = 0;
    img.readString("path", out.path);
    img.readInt("kind", kind);
    if (!img.ok()) return false;
    if (kind != 0 && kind != 1) {
        img.wrong("kind", "0 (file) or 1 (sprite frame)");
        return false;
    }
    out.kind = kind == 1 ? TextureResType::PLIST : TextureResType::LOCAL;
    // Only file names are looked up beside the layout; a frame name is a key into the frame cache
    // and must stay as written.
    if (out.kind == TextureResType::LOCAL) out.path = resolve(out.path);
    return true;
}

void Builder::loadSheets(const Value& v)
{
    if (!v.IsArray()) {
        error = _what + ": member \"sheets\" must be an array of file names";
        return;
    }
    for (const auto& s : v.GetArray()) {
        if (!s.IsString()) {
            error = _what + ": member \"sheets\" must be an array of file names";
            return;
        }
        std::string name = resolve(s.GetString());
        // A sheet that does not load is only a warning here; the sprites that need its frames warn
        // again on their own.
        if (!SpriteFrameCache::getInstance()->addSpriteFramesWithFile(name)) warn("sheets", "sheet " + name + " did not load");
    }
}

Node* Builder::makeSprite(JsonFields& f, const NodeBasics&)
{
    ImageRef img;
    Sprite* s = nullptr;
    if (readImage(f, "image", img) && !img.path.empty()) {
        // Frame names can be found here because loadFromString loads the sheets before it builds
        // any node.
        s = img.kind == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(img.path) : Sprite::create(img.path);
        if (!s) warn(f.where(), "image " + img.path + " did not load");
    }
    if (!f.ok()) return nullptr;
    // A missing or unloadable image gives an empty sprite instead of none, so the node keeps its
    // name, place and children in the tree.
    if (!s) s = Sprite::create();
    bool flipX = false, flipY = false;
    f.readBool("flipX", flipX);
    f.readBool("flipY", flipY);
    if (s) {
        s->setFlippedX(flipX);
        s->setFlippedY(flipY);
    }
    return s;
}

void Builder::applyLabelLook(JsonFields& f, Label* label)
{
    // Callers pass on whatever label they got, so null is accepted and means there is nothing to
    // style.
    if (!label) return;
    Color4B textColor = label->getTextColor();
    if (f.has("textColor")) {
        f.readColor4B("textColor", textColor);
        label->setTextColor(textColor);
    }
    if (const Value* o = f.get("outline")) applyOutline(*o, f.where() + ".outline", label);
    if (const Value* o = f.get("shadow")) {
        JsonFields sf(*o, f.where() + ".shadow", &error);
        Color4B c(0, 0, 0, 128);
        Vec2 offset(2, -2);
        int blur = 0;
        sf.readColor4B("color", c);
        sf.readVec2("offset", offset);
        sf.readInt("blur", blur);
        // These defaults give a half transparent black shadow two units to the right and two down.
        // Since ok() covers the shared error, an earlier fault in the layout also keeps the shadow
        // off.
        if (sf.ok()) label->enableShadow(c, Size(offset.x, offset.y), blur);
    }
    TextHAlignment h = label->getHorizontalAlignment();
    TextVAlignment v = label->getVerticalAlignment();
    readEnum(f, "align", {{"left", TextHAlignment::LEFT}, {"center", TextHAlignment::CENTER}, {"right", TextHAlignment::RIGHT}}, h);
    readEnum(f, "valign", {{"top", TextVAlignment::TOP}, {"center", TextVAlignment::CENTER}, {"bottom", TextVAlignment::BOTTOM}}, v);
    // Both alignments are set in one call, so the one that the layout does not name is passed back
    // as the label had it.
    label->setAlignment(h, v);
    Size area;
    if (f.has("area")) {
        f.readSize("area", area);
        label->setDimensions(area.width, area.height);
    }
}

struct FontSpec {
    std::string file, name;
    float size = 12;
    // Lets a caller tell an absent "font" from one that holds the defaults; applyTitle then leaves
    // the button's own font alone.
    bool given = false;
    // A font file when there is one, else the system font's name.
    const std::string& face() const { return !file.empty() ? file : name; }
};

FontSpec readFont(JsonFields& f, const Builder& b, std::string* error)
{
    FontSpec spec;
    if (const Value* v = f.get("font")) {
        JsonFields ff(*v, f.where() + ".font", error);
        ff.readString("file", spec.file);
        ff.readString("name", spec.name);
        ff.readFloat("size", spec.size);
        // Tested even when "size" is absent, which is harmless because the default of 12 passes.
        if (spec.size <= 0) ff.wrong("size", "a positive number");
        // Resolved here so that callers can hand the file straight to a font loader; a system font
        // name is left as it is.
        if (!spec.file.empty()) spec.file = b.resolve(spec.file);
        spec.given = true;
    }
    return spec;
}

Node* Builder::makeLabel(JsonFields& f, const NodeBasics&)
{
    std::string text, fnt;
    f.readString("text", text);
    f.readString("fnt", fnt);
    Label* label = nullptr;
    // The sources have a fixed priority: "fnt" wins over "charMap", and "font" is read only when
    // neither is given.
    if (!fnt.empty()) {
        label = Label::createWithBMFont(resolve(fnt), text);
        if (!label) warn(f.where(), "bitmap font " + fnt + " did not load");
    } else if (const Value* cm = f.get("charMap")) {
        CharMapSpec map;
        if (!readCharMap(*cm, f.where() + ".charMap", map)) return nullptr;
        // The cast keeps character codes above 127 positive. The default start "0" passes 48, and
        // an empty string passes 0.
        label = Label::createWithCharMap(resolve(map.file), map.width, map.height,
                                         map.start.empty() ? 0 : static_cast<unsigned char>(map.start[0]));
        if (!label)
            warn(f.where(), "char map " + map.file + " did not load");
        else label->setString(text);
    } else {
        FontSpec font = readFont(f, *this, &error);
        if (!f.ok()) return nullptr;
        if (!font.file.empty()) {
            label = Label::createWithTTF(text, font.file, font.size);
            if (!label) warn(f.where(), "font " + font.file + " did not load; using the system font");
        }
        // Reached when no font file was named and also when the named one did not load, so the
        // text still appears at the requested size.
        if (!label) label = Label::createWithSystemFont(text, font.name, font.size);
    }
    if (!f.ok()) return nullptr;
    // An unusable bitmap font or char map leaves an empty label, so the node stays in the tree.
    if (!label) label = Label::create();
    applyLabelLook(f, label);
    return label;
}

Node* Builder::makeParticles(JsonFields& f, const NodeBasics&)
{
    std::string file;
    f.readString("file", file);
    ParticleSystem::PositionType type = ParticleSystem::PositionType::FREE;
    bool typeGiven = readEnum(f, "positionType",
                              {{"free", ParticleSystem::PositionType::FREE},
                               {"relative", ParticleSystem::PositionType::RELATIVE},
                               {"grouped", ParticleSystem::PositionType::GROUPED}},
                              type);
    if (!f.ok()) return nullptr;
    ParticleSystem* p = file.empty() ? nullptr : ParticleSystem::create(resolve(file));
    // Null without an error is allowed for this kind: its table row sets mayBeLeftOut, so build
    // passes the null on and addChildren skips the node. A missing "file" ends here too.
    if (!p) {
        warn(f.where(), "particle system " + file + " could not be made; left out");
        return nullptr;
    }
    // Set only when the layout names a type, so that the one chosen by the particle file is not
    // overwritten by the default above.
    if (typeGiven) p->setPositionType(type);
    return p;
}

Node* Builder::makeProgressTimer(JsonFields& f, const NodeBasics& basics)
{
    // The inner sprite is read from the same JSON object, so "image", "flipX" and "flipY" belong
    // to it, while position, scale and the other common members later go to the timer. The cast
    // below relies on makeSprite returning nothing but sprites.
    Node* s = makeSprite(f, basics);
    if (!s) return nullptr;
    ProgressTimer* p = ProgressTimer::create(static_cast<Sprite*>(s));
    if (!p) return nullptr;
    ProgressTimer::Type type = p->getType();
    readEnum(f, "progressType", {{"bar", ProgressTimer::Type::BAR}, {"radial", ProgressTimer::Type::RADIAL}}, type);
    p->setType(type);
    Vec2 mid = p->getMidpoint(), rate = p->getBarChangeRate();
    float percentage = 0;
    bool reverse = false;
    f.readVec2("midpoint", mid);
    f.readVec2("barChangeRate", rate);
    f.readFloat("percentage", percentage);
    f.readBool("reverse", reverse);
    p->setMidpoint(mid);
    p->setBarChangeRate(rate);
    p->setPercentage(percentage);
    p->setReverseDirection(reverse);
    return p;
}

void Builder::applyLayout(JsonFields& f, ui::Layout* layout)
{
    bool scale9 = false, clipping = layout->isClippingEnabled();
    Rect insets;
    f.readBool("backgroundScale9", scale9);
    f.readRect("backgroundCapInsets", insets);
    f.readBool("clipping", clipping);
    // The layout stores both settings and passes them to the image when that is made, so they can
    // be set before it exists.
    layout->setBackGroundImageScale9Enabled(scale9);
    layout->setBackGroundImageCapInsets(insets);
    layout->setClippingEnabled(clipping);
    ImageRef img;
    // This runs before applyCommon, so a layout without a size may take that of the image here; a
    // "size" member is applied afterwards.
    if (readImage(f, "backgroundImage", img)) {
        layout->setBackGroundImage(img.path, img.kind);
        if (!img.path.empty() && (!layout->getBackGroundImageRenderer() || !layout->getBackGroundImageRenderer()->hasImage()))
            warn(f.where(), "background image " + img.path + " did not load");
    }
    int opacity = 255;
    f.readInt("backgroundOpacity", opacity);
    if (opacity < 0 || opacity > 255) f.wrong("backgroundOpacity", "0 to 255");
    // Set ahead of the colours; the layout remembers it and uses it when the colour node is made
    // below.
    layout->setBackGroundColorOpacity(static_cast<uint8_t>(opacity));
    if (f.has("backgroundColor")) {
        Color3B c;
        f.readColor3B("backgroundColor", c);
        layout->setBackGroundColor(c);
        layout->setBackGroundColorType(ui::Layout::BackGroundColorType::SOLID);
    }
    // Handled after "backgroundColor", so when both are given the gradient is the type that
    // remains.
    if (const Value* g = f.get("backgroundGradient")) {
        if (!g->IsArray() || g->Size() != 2) {
            f.wrong("backgroundGradient", "two colours [[r, g, b], [r, g, b]]");
            return;
        }
        // readColor3B looks members up by key, but the gradient is an array. Its two elements are
        // therefore copied into a small object as "top" and "bottom", which also gives error
        // messages a usable name.
        rapidjson::Document pair;
        pair.SetObject();
        Value top((*g)[0], pair.GetAllocator()), bottom((*g)[1], pair.GetAllocator());
        pair.AddMember("top", top, pair.GetAllocator());
        pair.AddMember("bottom", bottom, pair.GetAllocator());
        JsonFields gf(pair, f.where() + ".backgroundGradient", &error);
        Color3B a, b;
        gf.readColor3B("top", a);
        gf.readColor3B("bottom", b);
        layout->setBackGroundColor(a, b);
        layout->setBackGroundColorType(ui::Layout::BackGroundColorType::GRADIENT);
    }
}

void Builder::applyScroll(JsonFields& f, ui::ScrollView* view)
{
    using D = ui::ScrollView::Direction;
    D d = view->getDirection();
    // `d` ends up as the direction in force, read or not, because the gravity below depends on it.
    if (readEnum(f, "direction", {{"vertical", D::VERTICAL}, {"horizontal", D::HORIZONTAL}, {"both", D::BOTH}, {"none", D::NONE}}, d))
        view->setDirection(d);
    if (auto* list = dynamic_cast<ui::ListView*>(view)) {
        float margin = 0;
        f.readFloat("itemsMargin", margin);
        list->setItemsMargin(margin);
        using G = ui::ListView::Gravity;
        G g = list->getGravity();
        if (readEnum(f, "gravity",
                     {{"left", G::LEFT}, {"right", G::RIGHT}, {"center", G::CENTER_HORIZONTAL}, {"top", G::TOP},
                      {"bottom", G::BOTTOM}},
                     g)) {
            // The file has a single "center" for both axes. It stands for horizontal centring
            // unless the list runs horizontally, where the items are centred vertically instead.
            if (g == G::CENTER_HORIZONTAL && d == D::HORIZONTAL) g = G::CENTER_VERTICAL;
            list->setGravity(g);
        }
    }
}

// Runs after the maker, so these members override what the maker set. Most are written only if
// present or start from the node's own value; an absent "name" sets an empty one.
void Builder::applyCommon(JsonFields& f, Node* node)
{
    std::string name;
    int tag = node->getTag();
    f.readString("name", name);
    f.readInt("tag", tag);
    node->setName(name);
    node->setTag(tag);
    if (f.has("size")) {
        Size s;
        f.readSize("size", s);
        node->setContentSize(s);
    }
    if (f.has("anchor")) {
        Vec2 a;
        f.readVec2("anchor", a);
        node->setAnchorPoint(a);
    }
    if (f.has("position")) {
        Vec2 p;
        f.readVec2("position", p);
        node->setPosition(p);
    }
    // Takes one number for both axes or a pair: 2 doubles both, [2, 1] doubles the width alone.
    if (const Value* sc = f.get("scale")) {
        if (sc->IsNumber()) {
            float s = 1;
            f.readFloat("scale", s);
            node->setScale(s);
        } else {
            Vec2 s(1, 1);
            f.readVec2("scale", s);
            node->setScale(s.x, s.y);
        }
    }
    float rotation = node->getRotation(), globalZ = node->getGlobalZOrder();
    f.readFloat("rotation", rotation);
    f.readFloat("globalZ", globalZ);
    node->setRotation(rotation);
    node->setGlobalZOrder(globalZ);
    bool visible = true;
    f.readBool("visible", visible);
    node->setVisible(visible);
    int opacity = node->getOpacity();
    f.readInt("opacity", opacity);
    // Checked before narrowing to a byte, since 256 would otherwise turn into 0 and hide the node
    // instead of being reported.
    if (opacity < 0 || opacity > 255) f.wrong("opacity", "0 to 255");
    else node->setOpacity(static_cast<uint8_t>(opacity));
    if (f.has("color")) {
        Color3B c;
        f.readColor3B("color", c);
        node->setColor(c);
    }
    readFlags(f, *node, kNodeFlags);
    // The widget switches come last and start from the widget's state after everything above has
    // been applied.
    if (auto* w = dynamic_cast<ui::Widget*>(node)) readFlags(f, *w, kWidgetFlags);
}

bool Builder::addChildren(JsonFields& f, Node* node)
{
    const Value* children = f.get("children");
    if (!children) return true;
    if (!children->IsArray()) {
        f.wrong("children", "an array of nodes");
        return false;
    }
    // Non-null when the parent is a list, which takes its children as items instead of through
    // addChild.
    auto* list = dynamic_cast<ui::ListView*>(node);
    rapidjson::SizeType i = 0;
    for (const auto& c : children->GetArray()) {
        // The path grows with each level, such as root.children[0].children[2], so a message
        // points at the exact node.
        std::string where = f.where() + ".children[" + std::to_string(i++) + "]";
        Node* child = build(c, where);
        // The error decides, not the null: null without an error is a node left out, and its
        // siblings are still built.
        if (!error.empty()) return false;
        if (!child) continue;
        int z = child->getLocalZOrder();
        // "z" is read here and not in applyCommon because it is an argument of adding the child to
        // its parent.
        if (c.IsObject() && c.HasMember("z")) {
            JsonFields cf(c, where, &error);
            cf.readInt("z", z);
            if (!cf.ok()) return false;
        }
        if (list) {
            auto* w = dynamic_cast<ui::Widget*>(child);
            if (!w) {
                error = where + ": a ListView's children must be widgets";
                return false;
            }
            // pushBackCustomItem takes no z order, so it is set on the item beforehand.
            w->setLocalZOrder(z);
            list->pushBackCustomItem(w);
        } else {
            node->addChild(child, z);
        }
    }
    // Arranges the items once all of them are in the list, so that their places exist when the
    // load returns.
    if (list) list->doLayout();
    return true;
}

const Builder::NodeKind* Builder::findKind(const std::string& type)
{
    // Names are compared exactly, including case. A new kind needs a maker and a row here; the
    // third value is false unless given.
    static const NodeKind kinds[] = {
        {"Node", &Builder::makeNode},
        {"Sprite", &Builder::makeSprite},
        {"Label", &Builder::makeLabel},
        {"ParticleSystem", &Builder::makeParticles, true},
        {"ProgressTimer", &Builder::makeProgressTimer},
        {"Widget", &Builder::makeWidget},
        {"Layout", &Builder::makeLayout},
        {"ScrollView", &Builder::makeScrollView},
        {"ListView", &Builder::makeListView},
        {"ImageView", &Builder::makeImageView},
        {"Button", &Builder::makeButton},
        {"Text", &Builder::makeText},
        {"TextBMFont", &Builder::makeTextBMFont},
        {"TextAtlas", &Builder::makeTextAtlas},
        {"LoadingBar", &Builder::makeLoadingBar},
    };
    for (const NodeKind& k : kinds)
        if (type == k.type) return &k;
    return nullptr;
}

Node* Builder::makeNode(JsonFields&, const NodeBasics&) { return Node::create(); }

Node* Builder::makeWidget(JsonFields&, const NodeBasics&) { return ui::Widget::create(); }

Node* Builder::withLayout(JsonFields& f, ui::Layout* layout)
{
    if (layout) {
        applyLayout(f, layout);
        // ScrollView and ListView are layouts too, so all three kinds share this path and the
        // scroll members are read only where they apply.
        if (auto* view = dynamic_cast<ui::ScrollView*>(layout)) applyScroll(f, view);
    }
    return layout;
}

Node* Builder::makeLayout(JsonFields& f, const NodeBasics&) { return withLayout(f, ui::Layout::create()); }

Node* Builder::makeScrollView(JsonFields& f, const NodeBasics&) { return withLayout(f, ui::ScrollView::create()); }

Node* Builder::makeListView(JsonFields& f, const NodeBasics&) { return withLayout(f, ui::ListView::create()); }

Node* Builder::makeImageView(JsonFields& f, const NodeBasics& basics)
{
    // The slicing members were read into `basics` beforehand, so they are in place before the
    // texture is loaded.
    auto* view = withNineSlice(ui::ImageView::create(), basics);
    ImageRef img;
    if (view && readImage(f, "image", img)) {
        // An empty path is passed on as well, but without the warning, because no image was asked
        // for.
        view->loadTexture(img.path, img.kind);
        if (!img.path.empty() && !view->getVirtualRenderer()->hasImage())
            warn(basics.where, "image " + img.path + " did not load");
    }
    return view;
}

Node* Builder::makeButton(JsonFields& f, const NodeBasics& basics)
{
    auto* button = withNineSlice(ui::Button::create(), basics);
    if (!button) return nullptr;
    ImageRef normal, pressed, disabled;
    // The three states are independent: one that is not in the file is not touched.
    if (readImage(f, "normal", normal)) button->loadTextureNormal(normal.path, normal.kind);
    if (readImage(f, "pressed", pressed)) button->loadTexturePressed(pressed.path, pressed.kind);
    if (readImage(f, "disabled", disabled)) button->loadTextureDisabled(disabled.path, disabled.kind);
    if (const Value* t = f.get("title")) applyTitle(*t, basics.where + ".title", button);
    return button;
}

void Builder::applyTitle(const Value& v, const std::string& where, ui::Button* button)
{
    JsonFields tf(v, where, &error);
    std::string title;
    tf.readString("text", title);
    FontSpec font = readFont(tf, *this, &error);
    if (font.given) {
        // The button has one font name for both cases, so it gets the file if there is one and the
        // system name otherwise.
        button->setTitleFontName(font.face());
        button->setTitleFontSize(font.size);
    }
    if (tf.has("color")) {
        Color3B c;
        tf.readColor3B("color", c);
        button->setTitleColor(c);
    }
    button->setTitleText(title);
    // Passed `where` instead of a node path because the title is a nested object: its outline is
    // reported as something like root.title.outline.
    if (const Value* o = tf.get("outline")) applyOutline(*o, where + ".outline", button->getTitleRenderer());
}

void Builder::applyOutline(const Value& v, const std::string& where, Label* label)
{
    JsonFields of(v, where, &error);
    Color4B c = Color4B::BLACK;
    int width = 1;
    of.readColor4B("color", c);
    of.readInt("width", width);
    // By default the outline is black and one unit wide, so an empty object is enough to turn it
    // on.
    if (of.ok() && label) label->enableOutline(c, width);
}

Node* Builder::makeText(JsonFields& f, const NodeBasics& basics)
{
    FontSpec font = readFont(f, *this, &error);
    // Stops before creating the widget, since an unusable font specification would fail the load
    // anyway.
    if (!f.ok()) return nullptr;
    auto* text = ui::Text::create(basics.text, font.face(), font.size);
    if (text) applyLabelLook(f, text->getVirtualRenderer());
    return text;
}

Node* Builder::makeTextBMFont(JsonFields& f, const NodeBasics& basics)
{
    std::string fnt;
    f.readString("fnt", fnt);
    return ui::TextBMFont::create(basics.text, resolve(fnt));
}

bool Builder::readCharMap(const Value& v, const std::string& where, CharMapSpec& out)
{
    JsonFields cf(v, where, &error);
    cf.readString("file", out.file);
    cf.readInt("itemWidth", out.width);
    cf.readInt("itemHeight", out.height);
    cf.readString("startChar", out.start);
    // Absent members keep the defaults of the struct, so true means well formed and not that a
    // file or a cell size was given.
    return cf.ok();
}

Node* Builder::makeTextAtlas(JsonFields& f, const NodeBasics& basics)
{
    const Value* cm = f.get("charMap");
    if (!cm) {
        // Unlike an image that does not load, a missing char map is a format error and ends the
        // load.
        f.fail("member \"charMap\" is missing");
        return nullptr;
    }
    CharMapSpec map;
    if (!readCharMap(*cm, f.where() + ".charMap", map)) return nullptr;
    return ui::TextAtlas::create(basics.text, resolve(map.file), map.width, map.height, map.start);
}

Node* Builder::makeLoadingBar(JsonFields& f, const NodeBasics& basics)
{
    auto* bar = withNineSlice(ui::LoadingBar::create(), basics);
    if (!bar) return nullptr;
    ImageRef img;
    if (readImage(f, "image", img)) {
        bar->loadTexture(img.path, img.kind);
        if (!img.path.empty() && !bar->getVirtualRenderer()) warn(basics.where, "image " + img.path + " did not load");
    }
    float percent = 0;
    f.readFloat("percent", percent);
    bar->setPercent(percent);
    auto dir = ui::LoadingBar::Direction::LEFT;
    readEnum(f, "direction", {{"left", ui::LoadingBar::Direction::LEFT}, {"right", ui::LoadingBar::Direction::RIGHT}},
             dir);
    bar->setDirection(dir);
    return bar;
}

// The steps have a fixed order: check object, depth and type, read the basics, make the node,
// apply the common members, then add the children. An error at any step returns null, and the
// callers pass the failure up to loadFromString.
Node* Builder::build(const Value& v, const std::string& where)
{
    // Counts the level in the constructor and gives it back in the destructor, so every early
    // return leaves _depth right for the next sibling.
    struct Depth {
        int& d;
        explicit Depth(int& depth) : d(depth) { ++d; }
        ~Depth() { --d; }
    } depth(_depth);
    JsonFields f(v, where, &error);
    if (!f.ok()) return nullptr;
    if (_depth > kMaxDepth) {
        f.fail("nodes nest deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    std::string type;
    if (!f.has("type")) {
        f.fail("member \"type\" is missing");
        return nullptr;
    }
    f.readString("type", type);
    if (!f.ok()) return nullptr;

    NodeBasics basics;
    basics.where = where;
    f.readBool("scale9", basics.scale9);
    f.readRect("capInsets", basics.insets);
    f.readString("text", basics.text);
    // Bad basics stop the build before a node is made with them.
    if (!f.ok()) return nullptr;

    const NodeKind* kind = findKind(type);
    if (!kind) {
        f.fail("unknown type \"" + type + "\"");
        return nullptr;
    }
    Node* node = (this->*kind->make)(f, basics);
    if (!f.ok() || !error.empty()) return nullptr;
    if (!node) {
        // For kinds that may be left out, null goes back with `error` empty; for the others it
        // becomes an error that names the type.
        if (kind->mayBeLeftOut) return nullptr;
        f.fail("the " + type + " could not be made");
        return nullptr;
    }
    applyCommon(f, node);
    if (auto* sv = dynamic_cast<ui::ScrollView*>(node)) {
        // Set after applyCommon, so the view already has its outer size when the inner one is
        // given.
        if (f.has("innerSize")) {
            Size s;
            f.readSize("innerSize", s);
            sv->setInnerContainerSize(s);
        }
    }
    if (!f.ok()) return nullptr;
    if (!addChildren(f, node)) return nullptr;
    return node;
}

// Converts the "timeline" object into tracks of keys. The first malformed key refuses the whole
// timeline, and with it the layout, so playback never starts from half a track.
LayoutTimeline* Builder::buildTimeline(const Value& v)
{
    JsonFields f(v, _what + ": timeline", &error);
    if (!f.ok()) return nullptr;
    float fps = 60, length = -1;
    f.readFloat("fps", fps);
    f.readFloat("length", length);
    // Written as a negation so that a value which compares false with everything is refused along
    // with zero and negative numbers.
    if (!(fps > 0)) f.wrong("fps", "a positive number");
    const Value* tracks = f.get("tracks");
    if (tracks && !tracks->IsArray()) f.wrong("tracks", "an array");
    if (!f.ok()) return nullptr;
    std::vector<LayoutTimeline::Track> out;
    // Highest frame over all tracks, used as the length when the file gives none.
    float lastKey = 0;
    using P = LayoutTimeline::Property;
    if (tracks) {
        rapidjson::SizeType ti = 0;
        for (const auto& tv : tracks->GetArray()) {
            JsonFields tf(tv, f.where() + ".tracks[" + std::to_string(ti++) + "]", &error);
            LayoutTimeline::Track track;
            tf.readString("node", track.node);
            if (!tf.has("property")) tf.fail("member \"property\" is missing");
            readEnum(tf, "property",
                     {{"x", P::X}, {"y", P::Y}, {"position", P::POSITION}, {"scale", P::SCALE}, {"scaleX", P::SCALE_X},
                      {"scaleY", P::SCALE_Y}, {"rotation", P::ROTATION}, {"opacity", P::OPACITY}, {"visible", P::VISIBLE},
                      {"color", P::COLOR}},
                     track.property);
            const Value* keys = tf.get("keys");
            if (!keys || !keys->IsArray()) tf.wrong("keys", "an array of [frame, value] keys");
            if (!tf.ok()) return nullptr;
            // How many numbers a key's value holds: two for a position, three for a colour, one
            // for the rest. "visible" counts as one but is written as true or false.
            int components = track.property == P::POSITION ? 2 : track.property == P::COLOR ? 3 : 1;
            for (const auto& kv : keys->GetArray()) {
                // Records the same message for every kind of malformed key and supplies the null
                // to return, so each check below stays on one line.
                auto bad = [&] {
                    tf.wrong("keys", "keys of [frame, value] or [frame, value, ease] in increasing frame order");
                    return nullptr;
                };
                if (!kv.IsArray() || kv.Size() < 2 || kv.Size() > 3 || !kv[0].IsNumber()) return bad();
                LayoutTimeline::Key key;
                key.frame = static_cast<float>(kv[0].GetDouble());
                // Frames must rise strictly within a track: 0, 10, 20 passes, while 0, 10, 10 is
                // refused. Different tracks may share frames.
                if (!track.keys.empty() && key.frame <= track.keys.back().frame) return bad();
                if (key.frame < 0) return bad();
                const Value& val = kv[1];
                if (track.property == P::VISIBLE) {
                    if (!val.IsBool()) return bad();
                    // Stored as 1 or 0 so that all properties share one float array for their
                    // values.
                    key.value[0] = val.GetBool() ? 1.f : 0.f;
                } else if (components == 1) {
                    if (!val.IsNumber()) return bad();
                    key.value[0] = static_cast<float>(val.GetDouble());
                } else {
                    if (!val.IsArray() || static_cast<int>(val.Size()) != components) return bad();
                    for (int c = 0; c < components; ++c) {
                        if (!val[static_cast<rapidjson::SizeType>(c)].IsNumber()) return bad();
                        key.value[c] = static_cast<float>(val[static_cast<rapidjson::SizeType>(c)].GetDouble());
                    }
                }
                // The third element is optional; without it the key keeps the default ease of its
                // type.
                if (kv.Size() == 3) {
                    if (!kv[2].IsString()) return bad();
                    std::string e = kv[2].GetString();
                    using E = LayoutTimeline::Ease;
                    if (e == "linear") key.ease = E::LINEAR;
                    else if (e == "in") key.ease = E::IN;
                    else if (e == "out") key.ease = E::OUT;
                    else if (e == "inout") key.ease = E::IN_OUT;
                    else if (e == "step") key.ease = E::STEP;
                    else return bad();
                }
                lastKey = std::max(lastKey, key.frame);
                track.keys.push_back(key);
            }
            out.push_back(std::move(track));
        }
    }
    // -1 marks an absent length, and a negative one from the file is treated alike. With last keys
    // at frames 30 and 45 in two tracks, the length becomes 45; without tracks it is 0.
    if (length < 0) length = lastKey;
    LayoutTimeline* t = LayoutTimeline::create(fps, length, std::move(out));
    if (!t) error = f.where() + ": could not be made";
    return t;
}

}  // namespace

Node* LayoutLoader::load(const std::string& file, LayoutTimeline** timeline)
{
    // Cleared first, so the caller's pointer is null on each path that fails.
    if (timeline) *timeline = nullptr;
    auto* fu = FileUtils::getInstance();
    std::string full = fu->fullPathForFilename(file);
    if (full.empty()) {
        logMessage(LogLevel::Error, "layout %s: no such file", file.c_str());
        return nullptr;
    }
    std::string text = fu->getStringFromFile(full);
    auto slash = full.find_last_of('/');
    // The folder comes from the full path, not from the name asked for, so images are looked up
    // beside the file really found: "a/b/menu.json" gives "a/b".
    std::string folder = slash == std::string::npos ? "" : full.substr(0, slash);
    return loadFromString(text, folder, file, timeline);
}

Node* LayoutLoader::loadFromString(const std::string& json, const std::string& folder, const std::string& what,
                                   LayoutTimeline** timeline)
{
    if (timeline) *timeline = nullptr;
    rapidjson::Document doc;
    // The iterative parser keeps its state off the call stack, so nested input is not limited by
    // recursion while parsing; build applies its own limit on node depth.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.c_str(), json.size());
    if (doc.HasParseError()) {
        logMessage(LogLevel::Error, "layout %s: not JSON (offset %zu)", what.c_str(), doc.GetErrorOffset());
        return nullptr;
    }
    if (!doc.IsObject() || !doc.HasMember("root")) {
        logMessage(LogLevel::Error, "layout %s: no \"root\" node", what.c_str());
        return nullptr;
    }
    Builder b(folder, what);
    if (doc.HasMember("sheets")) b.loadSheets(doc["sheets"]);
    // Skipped when the sheet list was malformed, so that the first error is the one logged.
    Node* root = b.error.empty() ? b.build(doc["root"], "root") : nullptr;
    LayoutTimeline* t = nullptr;
    // Comes after the tree and is skipped if that failed. A bad timeline sets the error too, so a
    // tree that was built is then not returned.
    if (root && doc.HasMember("timeline")) t = b.buildTimeline(doc["timeline"]);
    if (!b.error.empty() || !root) {
        // Covers a root that was left out without an error, such as a particle system that did not
        // load: children can be skipped, but there is no layout without a root.
        if (b.error.empty()) b.error = "root: the root node could not be made";
        logMessage(LogLevel::Error, "layout %s: %s", what.c_str(), b.error.c_str());
        return nullptr;
    }
    // Written only on success; a layout without a timeline gives null here together with a valid
    // root.
    if (timeline) *timeline = t;
    return root;
}

}  // namespace engine
