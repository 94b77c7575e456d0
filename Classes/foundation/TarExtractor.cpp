#include "foundation/TarExtractor.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/Data.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "foundation/TextTable.h"

using namespace engine;

namespace {

// Read once, so that extraction can run on any thread once the table is loaded.
const std::string& pathSeparator()
{
    static const std::string text = TextTable::getText(text_path_separator);
    return text;
}

const std::string& ustarMagic()
{
    static const std::string text = TextTable::getText(text_ustar_magic);
    return text;
}

constexpr uint64_t kBlock = 512;

// Header fields: offset and size.
constexpr size_t kNameOffset = 0, kNameSize = 100;
constexpr size_t kSizeOffset = 124, kSizeSize = 12;
constexpr size_t kChecksumOffset = 148, kChecksumSize = 8;
constexpr size_t kTypeOffset = 156;
constexpr size_t kMagicOffset = 257, kMagicSize = 6;

// A field's bytes as a C string of its own: up to the first NUL, never past the field.
std::string fieldText(const uint8_t* header, size_t offset, size_t size)
{
    const char* p = reinterpret_cast<const char*>(header + offset);
    return std::string(p, strnlen(p, size));
}

// An octal number field: leading blanks, then octal digits up to the first
// other byte or the end of the field. 0 when no digit is there. A 12-byte
// field holds at most 36 bits, so 64 bits never overflow.
uint64_t octalField(const uint8_t* header, size_t offset, size_t size)
{
    const std::string text = fieldText(header, offset, size);
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    uint64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '7'; ++i) value = value * 8 + uint64_t(text[i] - '0');
    return value;
}

bool checksumMatches(const uint8_t* header)
{
    const uint64_t stored = octalField(header, kChecksumOffset, kChecksumSize);
    // The checksum field itself counts as eight blanks.
    const uint32_t computed = TarExtractor::byteSum(header, uint32_t(kBlock)) -
                              TarExtractor::byteSum(header + kChecksumOffset, uint32_t(kChecksumSize)) + 8u * ' ';
    return stored == computed;
}

bool isAllZero(const uint8_t* block)
{
    for (uint64_t i = 0; i < kBlock; ++i)
        if (block[i] != 0) return false;
    return true;
}

// A name that stays inside the target folder: not empty, relative, no ".." part.
bool isSafeName(const std::string& name)
{
    if (name.empty() || name[0] == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string::npos) end = name.size();
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

struct Entry {
    std::string name;
    uint64_t dataOffset;
    uint64_t size;
};

// First pass: checks the whole archive and lists its regular files. False
// (with a logged reason) when anything is wrong; nothing is touched on disk.
bool scanArchive(const uint8_t* data, uint64_t length, std::vector<Entry>& files)
{
    uint64_t position = 0;
    for (int index = 0;; ++index) {
        if (position == length) return true;  // ends at a header boundary
        if (length - position < kBlock) {
            logMessage(LogLevel::Warning, "tar: archive cut inside a block at byte %llu", (unsigned long long)position);
            return false;
        }
        const uint8_t* header = data + position;
        if (isAllZero(header)) return true;  // end-of-archive block
        if (fieldText(header, kMagicOffset, kMagicSize) != ustarMagic()) {
            logMessage(LogLevel::Warning, "tar: entry %d has no ustar magic", index);
            return false;
        }
        if (!checksumMatches(header)) {
            logMessage(LogLevel::Warning, "tar: entry %d has a bad checksum", index);
            return false;
        }
        const uint64_t size = octalField(header, kSizeOffset, kSizeSize);
        const uint64_t left = length - position - kBlock;
        if (size > left) {
            logMessage(LogLevel::Warning, "tar: entry %d runs past the end of the archive", index);
            return false;
        }
        const std::string name = fieldText(header, kNameOffset, kNameSize);
        if (!isSafeName(name)) {
            logMessage(LogLevel::Warning, "tar: entry %d has a refused name \"%.100s\"", index, name.c_str());
            return false;
        }
        const char type = char(header[kTypeOffset]);
        // A trailing '/' marks a directory in old archives, whatever the type.
        if ((type == '\0' || type == '0') && name.back() != '/')
            files.push_back({name, position + kBlock, size});
        const uint64_t padded = (size + kBlock - 1) / kBlock * kBlock;
        if (padded > left) {
            logMessage(LogLevel::Warning, "tar: archive cut inside the padding of entry %d", index);
            return false;
        }
        position += kBlock + padded;
    }
}

std::string folderPart(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

int TarExtractor::extractTar(const uint8_t* data, uint32_t length, const char* directory)
{
    if (!directory || directory[0] == '\0') return 0;
    if (!data && length > 0) return -1;

    std::vector<Entry> files;
    if (!scanArchive(data, length, files)) return -1;

    std::string root = directory;
    if (root.back() != '/') root += pathSeparator();
    auto* fileUtils = FileUtils::getInstance();
    if (!fileUtils->isDirectoryExist(root) && !fileUtils->createDirectory(root)) {
        logMessage(LogLevel::Warning, "tar: cannot create folder %s", root.c_str());
        return -1;
    }

    int count = 0;
    for (const Entry& entry : files) {
        const std::string path = root + entry.name;
        // No folder is created for a name with a folder part; such files are left out.
        if (!fileUtils->isDirectoryExist(folderPart(path))) continue;
        if (!fileUtils->writeDataToFile(Data(data + entry.dataOffset, size_t(entry.size)), path)) {
            logMessage(LogLevel::Warning, "tar: cannot write %s", path.c_str());
            return -1;
        }
        ++count;
    }
    return count;
}

bool TarExtractor::listFiles(const uint8_t* data, uint32_t length, std::vector<File>& files)
{
    files.clear();
    std::vector<Entry> entries;
    if ((!data && length > 0) || !scanArchive(data, length, entries)) return false;
    for (const Entry& e : entries) files.push_back({e.name, e.size});
    return true;
}

bool TarExtractor::verifyTarHeader(const uint8_t* data, uint32_t length)
{
    return data && length >= kBlock && checksumMatches(data);
}

uint32_t TarExtractor::byteSum(const uint8_t* data, uint32_t length)
{
    uint32_t sum = 0;
    for (uint32_t i = 0; data && i < length; ++i) sum += data[i];
    return sum;
}
