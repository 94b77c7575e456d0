// The shipped text table as data: every number the game asks for has its
// text, every format's conversions match what its callers pass, and every
// picture, sheet, font and particle file a text names is there and loads.
// Reads Resources/ directly, beside the loader's own fixture tests.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Image.h"
#include "foundation/TextTable.h"

namespace {

const std::string kResources = std::string(BILLIARDS_RESOURCES) + "/";

// Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
// string, not an error; callers notice it when the JSON is no object or a search finds nothing.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

// Number -> text without its marker, as the loader would give it.
const std::map<int, std::string>& shippedTexts()
{
    // The lambda runs once, on the first call, and the tests then share one map. A failed parse is
    // kept too, as an empty map, which is why the first test asserts that it isn't empty.
    static const std::map<int, std::string> texts = [] {
        std::map<int, std::string> out;
        rapidjson::Document doc;
        doc.Parse(readFile(kResources + kTextTableFile).c_str());
        if (!doc.IsObject()) return out;
        for (auto m = doc.MemberBegin(); m != doc.MemberEnd(); ++m) {
            if (!m->value.IsString()) continue;
            std::string v = m->value.GetString();
            // The marker is cut by length alone; its content isn't compared. A value shorter than
            // the marker becomes "" because substr would throw for a start past the end. atoi
            // reads a name without leading digits as 0, and a repeated number keeps the later
            // value.
            out[std::atoi(m->name.GetString())] = v.size() >= kTextMarkerLength ? v.substr(kTextMarkerLength) : "";
        }
        return out;
    }();
    return texts;
}

// A missing number and a text of the marker alone both come back as "". Where the difference
// matters, look in shippedTexts() itself, as the first test does with count().
std::string text(int n)
{
    auto it = shippedTexts().find(n);
    return it == shippedTexts().end() ? std::string() : it->second;
}

// Every number the game's code asks for, as inclusive ranges. 460, 461 and
// 467 are the tutorial's hand, arrow and ring frames, 453 and 454 its guide's
// line and circle, 479 its HUD panel.
const std::vector<std::pair<int, int>> kAskedFor = {
    {0, 42},    {44, 53},   {56, 60},   {245, 253}, {256, 288}, {292, 293}, {295, 296}, {298, 301},
    {325, 349}, {356, 395}, {397, 408}, {412, 454}, {457, 461}, {462, 467}, {468, 479}, {481, 482},
    {490, 504}, {506, 570}, {576, 582}, {608, 608}, {610, 610}, {619, 654}, {658, 733}, {735, 765},
    {771, 773}, {775, 776}, {780, 780}, {783, 783}, {831, 835}, {890, 892},
};

}  // namespace

TEST(ShippedTexts, EveryAskedForNumberHasItsText)
{
    ASSERT_FALSE(shippedTexts().empty()) << "the text table does not parse";
    int count = 0;
    for (auto [first, last] : kAskedFor)
        for (int n = first; n <= last; ++n, ++count) {
            SCOPED_TRACE("text " + std::to_string(n));
            ASSERT_TRUE(shippedTexts().count(n)) << "missing";
            if (n == textNumber(text_default_string))
                EXPECT_EQ(text(n), "") << "the empty text means none everywhere";
            else
                EXPECT_NE(text(n), "") << "only the marker";
        }
    // The ranges in kAskedFor add up to 500 numbers, so this fails once more than three are
    // dropped from the list.
    EXPECT_GE(count, 497);
}

TEST(ShippedTexts, ValuesOtherCodeDependsOn)
{
    EXPECT_EQ(text(10), ".");
    EXPECT_EQ(text(17), "0");
    EXPECT_EQ(text(48), "title");
    EXPECT_EQ(text(276), ".png");
    EXPECT_EQ(text(473), "header_content");
    EXPECT_EQ(text(691).size(), 4u);
    EXPECT_EQ(text(775), "hostExitConfirmed");
    // JNI's signature for a method with no arguments and no result. JNI finds a method by name and
    // signature together, so a change to either makes the lookup fail.
    EXPECT_EQ(text(776), "()V");
    EXPECT_EQ(text(757), "/");
    EXPECT_EQ(text(758), "ustar");
    // Only lower-case letters and digits pass, so a dot in front, as in text 276, would fail. The
    // casts matter because islower and isdigit are undefined for negative char values.
    for (int n : {11, 12, 13, 14, 15}) {
        const std::string ext = text(n);
        for (char c : ext) EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c))) << n;
    }
    // Names looked up in one place must not collide.
    const std::vector<std::vector<int>> distinct = {
        {3, 4, 5, 21, 44, 45, 296, 298, 363, 364, 412, 445, 450, 451, 457, 537, 634, 735, 831},  // events
        {42, 47, 52, 474, 475, 476, 477},                                                       // popups
        {36, 328, 534},                                                                         // animations
        {30, 31, 32},                                                                           // ball timers
        {738, 739, 740, 741, 742, 743, 744}, {745, 746, 747}, {2, 48, 50},                      // JSON members
    };
    // insert() gives false in second when the string is already in the set, so the later holder of
    // a repeated text is the one named. Two missing texts would collide as well, both being "".
    for (const auto& group : distinct) {
        std::set<std::string> seen;
        for (int n : group) EXPECT_TRUE(seen.insert(text(n)).second) << "text " << n << " repeats " << text(n);
    }
    EXPECT_NE(text(40), text(619));
    EXPECT_NE(text(832), "settings_store");
    EXPECT_NE(text(832), "level_results_store");
}

namespace {

// The kinds of argument a printf format takes, one letter each: i int,
// u unsigned, f double, s string, p pointer. Empty with `ok` false when a
// conversion is not a valid printf conversion.
std::string conversions(const std::string& format, bool& ok)
{
    // Walks flags, width and precision in printf's order and keeps only the letter that fixes the
    // argument type. "%02d of %.1f" gives "if": 0 is taken as a flag, 2 as the width, d adds i,
    // then .1 is passed over and f adds f.
    std::string kinds;
    ok = true;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        // Both signs of "%%" are used up here, so the second one can't start a conversion of its
        // own.
        if (i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::strchr("-+ #0", format[i])) ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i]))) ++i;
        }
        if (i >= format.size()) {
            ok = false;
            return kinds;
        }
        const char c = format[i];
        if (std::strchr("di", c)) kinds += 'i';
        else if (std::strchr("uxXo", c)) kinds += 'u';
        else if (std::strchr("fFeEgG", c)) kinds += 'f';
        else if (c == 's') kinds += 's';
        else if (c == 'p') kinds += 'p';
        else ok = false;  // lengths (l, h, ...), %n, %c and unknown letters: no caller passes them
    }
    return kinds;
}

}  // namespace

// The compiler can't check arguments against a format read at run time, so a wrong letter in the
// table would be undefined behaviour in the caller. The formatted() helpers further down rely on
// the same match.
TEST(ShippedTexts, FormatConversionsMatchWhatTheCallersPass)
{
    // Text -> the arguments its callers pass, in order.
    const std::map<int, std::string> formats = {
        {7, "i"},    {19, "i"},   {20, "i"},   {37, "i"},   {257, "i"},  {260, "sp"}, {275, "i"},  {277, "f"},
        {285, "i"},  {286, "i"},  {299, "i"},  {329, "i"},  {339, "i"},  {341, "ii"}, {362, "ii"}, {386, "i"},
        {393, "i"},  {394, "i"},  {395, "i"},  {401, "u"},  {403, "f"},  {405, "f"},  {446, "i"},  {504, "f"},
        {517, "i"},  {518, "i"},  {519, "i"},  {520, "i"},  {530, "i"},  {535, "i"},  {538, "ss"}, {547, "s"},
        {548, "s"},  {631, "u"},  {693, "i"},  {702, "i"},  {704, "i"},  {706, "i"},  {711, "i"},  {720, "i"},
        {721, "i"},  {722, "iii"}, {723, "ii"}, {724, "i"}, {736, "i"},  {737, "i"},  {756, "u"},  {761, "i"},
        {783, "i"},
    };
    for (const auto& [n, expected] : formats) {
        bool ok = false;
        EXPECT_EQ(conversions(text(n), ok), expected) << "text " << n << ": \"" << text(n) << "\"";
        EXPECT_TRUE(ok) << "text " << n << ": \"" << text(n) << "\"";
    }
    // Texts shown or used as they stand must hold no conversion at all.
    for (int n : {1, 49, 51, 325, 356, 357, 358, 359, 360, 384, 385, 387, 388, 389, 390, 391, 392, 438, 439, 447,
                  448, 449, 452, 462, 463, 464, 466, 525, 542, 543, 544, 638, 639, 640, 678, 714, 715, 716, 717, 718,
                  762, 764, 773}) {
        // Only the letters are compared, not ok, so a lone percent sign at the end of a text
        // passes. One inside can fail: in "50% done" the space reads as a flag and d as the
        // conversion, giving "i".
        bool ok = false;
        EXPECT_EQ(conversions(text(n), ok), "") << "text " << n;
    }
}

TEST(ShippedTexts, TheExportedLevelLineReadsBackAsALevelLine)
{
    // flags + tag per flag, then the cue ball and one ball, as fractions.
    char flags[32], cue[32], ball[32];
    std::snprintf(flags, sizeof flags, text(401).c_str(), 5u);
    std::snprintf(cue, sizeof cue, text(403).c_str(), 0.25);
    std::snprintf(ball, sizeof ball, text(405).c_str(), 0.75);
    const std::string sep = text(402);
    const std::string line = std::string(flags) + text(406) + text(397) + text(406) + text(399) + sep + cue + sep +
                             cue + sep + ball + sep + ball + text(408);
    EXPECT_EQ(std::atoi(line.c_str()), 5);
    std::vector<std::string> fields;
    splitString(line, fields, sep);
    // The flags with their tags, two cue fractions and two ball fractions make five fields. More
    // would mean that one of the joined pieces contains the separator.
    ASSERT_EQ(fields.size(), 5u);
    // 0.25 and 0.75 are exact in binary, so they come back unchanged from a format that keeps at
    // least two decimals. In the last field atof stops before the line end that is glued to the
    // number.
    EXPECT_DOUBLE_EQ(std::atof(fields[1].c_str()), 0.25);
    EXPECT_DOUBLE_EQ(std::atof(fields[4].c_str()), 0.75);
}

namespace {

bool decodes(const std::string& path)
{
    engine::Image image;
    return image.initWithImageFile(kResources + path) && !image.isEmpty();
}

// The frame names of a sheet file, empty when it does not load.
std::set<std::string> sheetFrames(const std::string& path)
{
    std::set<std::string> names;
    rapidjson::Document doc;
    doc.Parse(readFile(kResources + path).c_str());
    // HasMember comes first because RapidJSON's operator[] asserts on a member that isn't there. A
    // missing file also ends here, since empty input parses to no object.
    if (!doc.IsObject() || !doc.HasMember("frames") || !doc["frames"].IsObject() || !doc.HasMember("texture"))
        return names;
    // The texture name is relative to the sheet: "sheets/ball_tray.json" gives the folder
    // "sheets/". For a path with no slash, npos + 1 wraps to 0 and the folder is empty.
    const std::string folder = path.substr(0, path.find_last_of('/') + 1);
    if (!decodes(folder + doc["texture"].GetString())) return names;
    for (auto m = doc["frames"].MemberBegin(); m != doc["frames"].MemberEnd(); ++m) names.insert(m->name.GetString());
    return names;
}

std::string formatted(int n, int value)
{
    char out[256];
    std::snprintf(out, sizeof out, text(n).c_str(), value);
    return out;
}

std::string formatted(int n, const std::string& value)
{
    char out[256];
    std::snprintf(out, sizeof out, text(n).c_str(), value.c_str());
    return out;
}

}  // namespace

TEST(ShippedTexts, EveryNamedPictureIsThereAndDecodes)
{
    for (int n : {38, 46, 288, 325, 331, 332, 333, 334, 335, 361, 459, 516, 521, 522, 528, 580, 581, 632, 652, 677,
                  679, 694, 695, 696, 697, 698, 699, 726, 729, 732, 733, 753, 763, 765, 771, 772, 891})
        EXPECT_TRUE(decodes(text(n))) << "text " << n << ": " << text(n);
    for (int ball = 0; ball <= 15; ++ball) EXPECT_TRUE(decodes(formatted(275, ball))) << ball;
    for (int n : {517, 518, 519, 520})
        for (int variant = 1; variant <= 4; ++variant)
            EXPECT_TRUE(decodes(formatted(n, variant))) << "text " << n << " variant " << variant;
    engine::Image digits;
    ASSERT_TRUE(digits.initWithImageFile(kResources + text(333)));
    EXPECT_EQ(digits.getWidth(), 10 * 48) << "ten cells of 48 x 60 from '0'";
    EXPECT_EQ(digits.getHeight(), 60);
    EXPECT_TRUE(fileExists(kResources + text(18)));
}

TEST(ShippedTexts, ResourceRowsNameFilesThatLoad)
{
    // Rows 549 to 552 are used twice: through format 548 as a sheet file and through 547 as a
    // picture. The rows from 553 on are checked as pictures only.
    for (int n = 549; n <= 552; ++n) {
        EXPECT_FALSE(sheetFrames(formatted(548, text(n))).empty()) << "sheet row " << n << ": " << text(n);
        EXPECT_TRUE(decodes(formatted(547, text(n)))) << "sheet row image " << n;
    }
    for (int n = 553; n <= 570; ++n) EXPECT_TRUE(decodes(formatted(547, text(n)))) << "image row " << n << ": " << text(n);
}

TEST(ShippedTexts, EveryNamedFrameIsInASheetTheScreensLoad)
{
    // The frames of the sheets go into one set, so a name passes whichever sheet holds it. A sheet
    // that doesn't load adds nothing, and its frames then show up below as missing.
    std::set<std::string> frames;
    for (int n = 549; n <= 552; ++n) {
        auto more = sheetFrames(formatted(548, text(n)));
        frames.insert(more.begin(), more.end());
    }
    auto tray = sheetFrames("sheets/ball_tray.json");  // the tray loads its own sheet
    frames.insert(tray.begin(), tray.end());
    std::vector<std::string> names;
    for (int n : {6, 8, 27, 28, 29, 33, 34, 35, 39, 53, 343, 344, 345, 346, 347, 348, 440, 441, 442, 443, 444, 460,
                  461, 467, 468, 469, 472, 478, 511, 513, 523, 524, 526, 527, 532, 533, 610, 620, 621, 622, 623, 624,
                  628, 629, 645, 646, 647, 666, 667, 668, 669, 712, 713, 748, 749, 750, 751, 755, 890})
        names.push_back(text(n));
    for (int i = 0; i <= 5; ++i) names.push_back(formatted(7, i));
    for (int i = 0; i <= 3; ++i) names.push_back(formatted(37, i));
    for (int i = 1; i <= 7; ++i) names.push_back(formatted(329, i));
    for (int i = 0; i <= 1; ++i) names.push_back(formatted(535, i));
    for (const auto& name : names) EXPECT_TRUE(frames.count(name)) << name;
}

TEST(ShippedTexts, FontAndParticleFilesLoadTheirPictures)
{
    const std::string fnt = readFile(kResources + text(759));
    ASSERT_NE(fnt.find("common lineHeight="), std::string::npos);
    const auto page = fnt.find("file=\"");
    ASSERT_NE(page, std::string::npos);
    // The search text is six characters long, so page + 6 is the first letter of the name and the
    // next quote ends it. For file="a.png" the length works out as 5.
    const std::string pageFile = fnt.substr(page + 6, fnt.find('"', page + 6) - page - 6);
    const std::string folder = text(759).substr(0, text(759).find_last_of('/') + 1);
    EXPECT_TRUE(decodes(folder + pageFile));
    // Covers printable ASCII, codes 32 to 126. The space after the number keeps a search for 32
    // from matching a longer id such as 320.
    for (char c = ' '; c <= '~'; ++c)
        EXPECT_NE(fnt.find("char id=" + std::to_string(static_cast<int>(c)) + " "), std::string::npos) << c;

    for (int n : {326, 760}) {
        rapidjson::Document doc;
        doc.Parse(readFile(kResources + text(n)).c_str());
        ASSERT_TRUE(doc.IsObject()) << text(n);
        ASSERT_TRUE(doc.HasMember("texture") && doc["texture"].IsString());
        // Unlike a sheet's or a font's picture, a particle's is named from Resources/, not from
        // the file's own folder.
        EXPECT_TRUE(decodes(doc["texture"].GetString())) << text(n);
    }
}
