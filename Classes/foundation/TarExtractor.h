#pragma once
// Checks and unpacks a POSIX ustar archive held in memory.
//
// An archive is outside input (it comes from a download), so extraction runs
// in two passes: the first walks the whole archive and checks every header
// (magic, checksum, size against the bytes left, entry name) and how the
// archive ends; only an archive that passes every check is written. A refused
// or damaged archive therefore writes nothing at all, not even the folder.
//
// What is written: the regular files (typeflag NUL or '0'), each under the
// target folder by the 100-byte name field, each through a temporary file and
// a rename so that no file is ever left half written. Directory, link and
// other entries are skipped, no folder below the target is created, and a file
// whose folder part does not exist under the target is skipped (not counted,
// not a failure). The ustar name prefix field is not used.
//
// Refused names, in any entry: the empty name, a name beginning with '/', and a
// name with a '/'-separated part "..". The archive must end cleanly: at an
// all-zero header block (anything after it is ignored) or exactly at a header
// boundary; a non-zero block without the magic, a bad checksum, an entry whose
// data runs past the buffer or a cut block is an early stop, and fails.
//
// When a write fails the extraction stops and fails; files written before it
// stay whole on disk. Callers that must not keep a partial folder unpack into
// a fresh folder and move it into place only on success.
//
// All arithmetic on positions and sizes is 64-bit, and numeric fields are read
// within their own bytes. Synchronous; safe from any thread once the text
// table is loaded (the launch loads it first).

#include <cstdint>
#include <string>
#include <vector>

class TarExtractor {
public:
    struct File {
        std::string name;  // as in the archive, relative to the target folder
        uint64_t size = 0;
    };

    // Unpacks the archive under `directory` (created when missing; a missing
    // trailing '/' is added). Returns how many regular files were written, or
    // -1 when the archive was refused or damaged or a write failed. An empty
    // directory text gives 0 and touches nothing.
    static int extractTar(const uint8_t* data, uint32_t length, const char* directory);

    // The regular files of an archive that passes every check of the first
    // pass, in archive order (a later file of the same name replaces an
    // earlier one on extraction); false when the archive is refused or damaged.
    static bool listFiles(const uint8_t* data, uint32_t length, std::vector<File>& files);

    // True when the buffer holds at least one header block and the first
    // header's checksum is right.
    static bool verifyTarHeader(const uint8_t* data, uint32_t length);

    // Sum of the bytes as unsigned values, modulo 2^32.
    static uint32_t byteSum(const uint8_t* data, uint32_t length);
};
