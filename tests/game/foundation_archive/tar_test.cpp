// Archives are made at test time by the system's tar (ustar format), then
// some are damaged byte by byte. Every case also checks that nothing was
// written outside the target folder.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "foundation/TarExtractor.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;
using Files = std::map<std::string, std::string>;

// Tar headers take one block of this size, and file data is padded to a multiple of it.
constexpr size_t kBlock = 512;

// A file that cannot be opened reads as an empty string.
std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Offset of every header of a well-formed archive, in order.
std::vector<size_t> headerOffsets(const Bytes& tar)
{
    // A zero first byte marks an end block and stops the walk. The size is octal text at offset
    // 124, and the data is rounded up to whole blocks: 700 bytes take 1024, so the next header
    // lies 512 + 1024 = 1536 bytes on.
    std::vector<size_t> offsets;
    for (size_t at = 0; at + kBlock <= tar.size() && tar[at] != 0;) {
        offsets.push_back(at);
        const size_t size = std::strtoull(reinterpret_cast<const char*>(&tar[at + 124]), nullptr, 8);
        at += kBlock + (size + kBlock - 1) / kBlock * kBlock;
    }
    return offsets;
}

// Writes `value` into a header field; shorter values are NUL-padded, a value
// as long as the field gets no terminator.
void setField(Bytes& tar, size_t header, size_t offset, size_t size, const std::string& value)
{
    // A fatal check returns from this helper only, and needs it to return void; the calling test
    // goes on.
    ASSERT_LE(value.size(), size);
    for (size_t i = 0; i < size; ++i) tar[header + offset + i] = i < value.size() ? uint8_t(value[i]) : 0;
}

// Recomputes the header's checksum, so it must come after the other changes to that header. Tests
// use it to leave exactly one thing wrong with a header: without it, the checksum alone would get
// the archive refused.
void fixChecksum(Bytes& tar, size_t header)
{
    // The format sums the header with the checksum field counted as eight blanks.
    for (size_t i = 0; i < 8; ++i) tar[header + 148 + i] = ' ';
    unsigned sum = 0;
    for (size_t i = 0; i < kBlock; ++i) sum += tar[header + i];
    char field[9];
    // Six octal digits are enough: 512 bytes of 255 sum to 130560, which is 377000 in octal.
    std::snprintf(field, sizeof field, "%06o", sum);
    setField(tar, header, 148, 8, std::string(field, 6) + std::string("\0 ", 2));
}

void renameEntry(Bytes& tar, size_t header, const std::string& name)
{
    setField(tar, header, 0, 100, name);
    fixChecksum(tar, header);
}

// Gives each test its own folder with the sources in src and the extraction target out beside it.
// Tests fill src with put, pack it with tarOf, extract, and compare writtenFiles with what they
// expect.
class TarExtraction : public ::testing::Test {
public:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->name());
        // Parameterized tests have slashes in their names, which would otherwise turn into nested
        // folders.
        for (char& c : name)
            if (c == '/') c = '_';
        base = fs::path(engine::FileUtils::getInstance()->getWritablePath()) / ("tar-" + name);
        // Clears what an earlier run left, since writtenFiles would report it as fresh output.
        fs::remove_all(base);
        fs::create_directories(base / "src");
        // Only named here and not created: extraction has to make the target folder itself.
        target = (base / "out").string();
    }

    void put(const std::string& relative, const std::string& content)
    {
        const fs::path path = base / "src" / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // Runs the system's tar in the source folder; `args` are its member arguments.
    Bytes tarOf(const std::string& args)
    {
        const fs::path archive = base / "archive.tar";
        const std::string command =
            "cd '" + (base / "src").string() + "' && tar --format=ustar -cf '" + archive.string() + "' " + args;
        // A non-fatal check, because the fatal ones cannot be used in a function that returns a
        // value. The arguments go to the shell as they are, so callers can pass options and must
        // quote for themselves.
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        const std::string text = readAll(archive);
        // The archive lies outside src, so writtenFiles would list it if it stayed.
        fs::remove(archive);
        return Bytes(text.begin(), text.end());
    }

    int extract(const Bytes& tar, const std::string& directory)
    {
        return TarExtractor::extractTar(tar.data(), uint32_t(tar.size()), directory.c_str());
    }

    // Every regular file outside the source folder, relative to the test's folder.
    Files writtenFiles() const
    {
        Files files;
        // Starts at the test's folder and not at the target, so a file that escapes the target by
        // a step or two still shows up in the comparison.
        for (const auto& e : fs::recursive_directory_iterator(base)) {
            const std::string relative = fs::relative(e.path(), base).string();
            if (relative.rfind("src", 0) == 0 || !e.is_regular_file()) continue;
            files[relative] = readAll(e.path());
        }
        return files;
    }

    // Puts the folder in front of each name, to turn names relative to the target into the form
    // writtenFiles returns.
    static Files under(const std::string& folder, const Files& files)
    {
        Files prefixed;
        for (const auto& [name, content] : files) prefixed[folder + "/" + name] = content;
        return prefixed;
    }

    fs::path base;
    std::string target;
};

}  // namespace

TEST_F(TarExtraction, WritesRegularFilesAndSkipsTheRest)
{
    // Exactly one block, so its data has no padding and what follows in the archive comes directly
    // after it.
    const std::string block(512, 'b');
    // As long as the name field, which leaves no room for a terminator; a reader that expects one
    // would run on into the next field.
    const std::string name100(100, 'n');
    // The path has 60 + 1 + 50 = 111 characters, too many for the 100-byte name field, so ustar
    // puts the folder into the prefix field. Extraction is expected to write just the file name
    // part.
    const std::string longDir(60, 'p'), longFile(50, 'q');
    put("empty.txt", "");
    put("a.txt", "alpha");
    put("block.bin", block);
    put("sub/c.txt", "gamma");
    put(name100, "full field");
    put(longDir + "/" + longFile, "long path");
    fs::create_symlink("a.txt", base / "src" / "link");

    struct Case {
        const char* what;
        std::string members;
        std::function<void(Bytes&)> change;  // applied to the archive tar made
        std::function<void(const TarExtraction&)> prepare;
        // The expected return value: the number of files written, not of entries in the archive.
        int count;
        Files files;  // relative to the target folder
    };
    const auto none = [](Bytes&) {};
    const auto nothing = [](const TarExtraction&) {};
    const Case cases[] = {
        {"an empty file, then the next header right after it", "empty.txt a.txt block.bin", none, nothing, 3,
         {{"empty.txt", ""}, {"a.txt", "alpha"}, {"block.bin", block}}},
        {"a directory entry is skipped and no folder is made for its file", "a.txt sub", none, nothing, 1,
         {{"a.txt", "alpha"}}},
        {"a file goes into a folder that already exists", "a.txt sub", none,
         [](const TarExtraction& t) { fs::create_directories(t.target + "/sub"); }, 2,
         {{"a.txt", "alpha"}, {"sub/c.txt", "gamma"}}},
        {"a link entry is skipped", "link a.txt", none, nothing, 1, {{"a.txt", "alpha"}}},
        {"a name filling its whole field is used whole", name100, none, nothing, 1, {{name100, "full field"}}},
        {"the name prefix field is not used", longDir + "/" + longFile, none, nothing, 1,
         {{longFile, "long path"}}},
        {"anything after the end blocks is ignored", "a.txt",
         [](Bytes& tar) { tar.insert(tar.end(), {'j', 'u', 'n', 'k'}); }, nothing, 1, {{"a.txt", "alpha"}}},
        {"an archive ending at a header boundary, without end blocks", "a.txt",
         [](Bytes& tar) { tar.resize(2 * kBlock); }, nothing, 1, {{"a.txt", "alpha"}}},
        {"a size field of 12 digits without a terminator", "a.txt",
         [](Bytes& tar) {
             // Twelve digits fill the field to its end, and the next field also holds digits. The
             // reader must stop at the field's width, or the size would come out far too large.
             setField(tar, 0, 124, 12, "000000000005");
             fixChecksum(tar, 0);
         },
         nothing, 1, {{"a.txt", "alpha"}}},
        {"a checksum field of 8 digits without a terminator", "a.txt",
         [](Bytes& tar) {
             // Brings the field into the known layout first, so that its first six bytes are the
             // digits copied below. Writing them back with two leading zeros keeps the checksum
             // valid, as the field itself counts as blanks.
             fixChecksum(tar, 0);
             std::string digits(reinterpret_cast<const char*>(&tar[148]), 6);
             setField(tar, 0, 148, 8, "00" + digits);
         },
         nothing, 1, {{"a.txt", "alpha"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removed before prepare runs, because one case creates a folder inside the target.
        fs::remove_all(base / "out");
        Bytes tar = tarOf(c.members);
        c.change(tar);
        c.prepare(*this);
        EXPECT_EQ(extract(tar, target), c.count);
        EXPECT_EQ(writtenFiles(), under("out", c.files));
        EXPECT_FALSE(fs::exists(base / "out" / "link"));
    }
}

// The fault is always in the second entry while first.txt is in order. Finding no file at all
// afterwards shows that the whole archive is checked before the first write.
TEST_F(TarExtraction, RefusedOrDamagedArchivesWriteNothing)
{
    put("first.txt", "first");
    // 700 bytes take two blocks with 324 bytes of padding, so a cut at 700 + 10 falls into the
    // padding and one at 100 into the data.
    put("second.txt", std::string(700, 's'));
    // Outside the target but within the test's folder, so that a file written there is noticed and
    // cleared with the rest.
    const std::string absolute = (base / "victim").string();

    struct Case {
        const char* what;
        // In these, -P keeps tar from stripping a leading slash or "..", and --transform renames
        // second.txt as it is packed.
        std::string tarOptions;  // extra options for tar
        std::function<void(Bytes&, size_t second)> change;
    };
    const auto none = [](Bytes&, size_t) {};
    const Case cases[] = {
        {"cut inside the second file's data", "", [](Bytes& t, size_t s) { t.resize(s + kBlock + 100); }},
        {"cut inside the last padding", "", [](Bytes& t, size_t s) { t.resize(s + kBlock + 700 + 10); }},
        {"cut inside the second header", "", [](Bytes& t, size_t s) { t.resize(s + 100); }},
        {"a bad checksum on the second header", "", [](Bytes& t, size_t s) { t[s + 136] ^= 1; }},
        {"a header without the magic", "",
         [](Bytes& t, size_t s) {
             // The checksum is made good again, so the missing magic is the only reason left to
             // refuse the header.
             setField(t, s, 257, 6, "");
             fixChecksum(t, s);
         }},
        {"a size near 2^32", "",
         [](Bytes& t, size_t s) {
             // This is 2^32 - 1. Rounding it up to whole blocks in 32 bits would wrap to 510 and
             // give zero blocks, making the entry look as if it fitted.
             setField(t, s, 124, 12, "37777777777");
             fixChecksum(t, s);
         }},
        {"a size of 8 GiB", "",
         [](Bytes& t, size_t s) {
             // This is 2^33 - 1, which does not fit in 32 bits; cut down to them it would read as
             // 2^32 - 1.
             setField(t, s, 124, 12, "77777777777");
             fixChecksum(t, s);
         }},
        {"the name ../x", "-P --transform 's,^second.txt$,../x,'", none},
        {"an absolute name", "-P --transform 's|^second.txt$|" + absolute + "|'", none},
        {"the name a/../../b", "-P --transform 's,^second.txt$,a/../../b,'", none},
        {"an empty name", "", [](Bytes& t, size_t s) { renameEntry(t, s, ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(base / "out");
        // With out/a present, a/../../b would resolve to the test's own folder.
        fs::create_directories(base / "out" / "a");
        Bytes tar = tarOf(c.tarOptions + " first.txt second.txt");
        const auto headers = headerOffsets(tar);
        // Fatal, because headers[1] is used next.
        ASSERT_EQ(headers.size(), 2u);
        c.change(tar, headers[1]);
        EXPECT_EQ(extract(tar, target), -1);
        EXPECT_EQ(writtenFiles(), Files{});
        EXPECT_FALSE(fs::exists(absolute));
    }
}

// The listing names every regular file, also those extraction leaves out for
// want of their folder, so an installer can tell a whole unpack from a part.
TEST_F(TarExtraction, ListsTheRegularFilesOfACheckedArchive)
{
    put("a.txt", "alpha");
    put("sub/c.txt", "gamma");
    put("block.bin", std::string(512, 'b'));
    fs::create_symlink("a.txt", base / "src" / "link");
    Bytes tar = tarOf("a.txt sub link block.bin");
    std::vector<TarExtractor::File> files;
    // Entries come in archive order. The folder and the link are left out, and sub/c.txt is listed
    // although its folder does not exist in any target.
    ASSERT_TRUE(TarExtractor::listFiles(tar.data(), uint32_t(tar.size()), files));
    std::vector<std::pair<std::string, uint64_t>> got;
    for (const auto& f : files) got.emplace_back(f.name, f.size);
    EXPECT_EQ(got, (std::vector<std::pair<std::string, uint64_t>>{{"a.txt", 5}, {"sub/c.txt", 5}, {"block.bin", 512}}));

    // Offset 136 belongs to the modification time, so flipping a bit there spoils the sum but
    // leaves name and size alone. The second header here is the folder sub, so entries that are
    // not listed are checked too.
    tar[headerOffsets(tar)[1] + 136] ^= 1;  // a bad checksum on the second header
    EXPECT_FALSE(TarExtractor::listFiles(tar.data(), uint32_t(tar.size()), files));
    // The vector still held three files from the first call; a failed listing must not leave them
    // behind.
    EXPECT_TRUE(files.empty());
}

TEST_F(TarExtraction, ShortAndEmptyInputs)
{
    const Bytes partial(100, 'x');
    EXPECT_EQ(extract(partial, target), -1);  // a cut first header
    EXPECT_EQ(extract(Bytes(), target), 0);
    // Two zero blocks are the normal end of an archive, so this is a valid archive with no
    // entries.
    EXPECT_EQ(extract(Bytes(2 * kBlock, 0), target), 0);

    put("a.txt", "alpha");
    const Bytes tar = tarOf("a.txt");
    // Without a folder name nothing is extracted, and the result is 0 and not an error, even for a
    // sound archive.
    EXPECT_EQ(extract(tar, ""), 0);
    EXPECT_EQ(TarExtractor::extractTar(tar.data(), uint32_t(tar.size()), nullptr), 0);
    // Null data with a size is an error, unlike the empty input above, whose size is 0.
    EXPECT_EQ(TarExtractor::extractTar(nullptr, 1024, target.c_str()), -1);
    EXPECT_EQ(writtenFiles(), Files{});
}

TEST_F(TarExtraction, FolderWithOrWithoutTrailingSlash)
{
    put("a.txt", "alpha");
    const Bytes tar = tarOf("a.txt");
    EXPECT_EQ(extract(tar, target), 1);
    EXPECT_EQ(extract(tar, (base / "other").string() + "/"), 1);
    EXPECT_EQ(writtenFiles(), (Files{{"out/a.txt", "alpha"}, {"other/a.txt", "alpha"}}));
}

TEST_F(TarExtraction, WriteFailuresAreReported)
{
    put("a.txt", "alpha");
    put("b.txt", "beta");
    const Bytes tar = tarOf("a.txt b.txt");

    // The target lies under a regular file, so it cannot be made.
    std::ofstream(base / "plain") << "x";
    // A write failure gives -1, the same result as a refused archive.
    EXPECT_EQ(extract(tar, (base / "plain" / "out").string()), -1);

    // b.txt cannot replace a folder of that name; a.txt before it stays whole.
    fs::create_directories(base / "out" / "b.txt");
    // The archive itself is sound, so writing starts and fails midway. Files written before the
    // failure are not taken back, so -1 does not mean that the target is untouched.
    EXPECT_EQ(extract(tar, target), -1);
    EXPECT_EQ(writtenFiles(), (Files{{"out/a.txt", "alpha"}, {"plain", "x"}}));
}

TEST(TarHeader, VerifiesTheFirstHeaderChecksum)
{
    // A minimal header built by hand: name, size, magic and checksum, with the other fields zero.
    Bytes header(kBlock, 0);
    setField(header, 0, 0, 100, "a.txt");
    setField(header, 0, 124, 12, "00000000005");
    setField(header, 0, 257, 6, "ustar");
    fixChecksum(header, 0);
    EXPECT_TRUE(TarExtractor::verifyTarHeader(header.data(), uint32_t(header.size())));
    // One byte less than a block is not a whole header and is refused, whatever the bytes say.
    EXPECT_FALSE(TarExtractor::verifyTarHeader(header.data(), uint32_t(kBlock - 1)));
    EXPECT_FALSE(TarExtractor::verifyTarHeader(nullptr, uint32_t(kBlock)));

    // Summed over the field's own bytes instead of blanks.
    Bytes selfSummed = header;
    // With the field zeroed the sum is 8 * 32 = 256 lower than with blanks, so the stored value
    // must not match.
    for (size_t i = 0; i < 8; ++i) selfSummed[148 + i] = 0;
    unsigned sum = 0;
    for (uint8_t b : selfSummed) sum += b;
    char field[9];
    std::snprintf(field, sizeof field, "%06o", sum);
    // The constructed string ends at the terminator after six digits, and setField fills the last
    // two bytes with zeros.
    setField(selfSummed, 0, 148, 8, field);
    EXPECT_FALSE(TarExtractor::verifyTarHeader(selfSummed.data(), uint32_t(selfSummed.size())));
}

TEST(TarHeader, ByteSumIsUnsigned)
{
    const uint8_t bytes[] = {1, 2, 255, 128};
    // 1 + 2 + 255 + 128 = 386. Read as signed bytes, the last two would count as -1 and -128.
    EXPECT_EQ(TarExtractor::byteSum(bytes, 4), 386u);
    EXPECT_EQ(TarExtractor::byteSum(bytes, 0), 0u);
}
