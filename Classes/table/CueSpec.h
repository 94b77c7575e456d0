#pragma once
// The cue catalogue: the cues the game knows, read once from a data asset,
// and the process-wide state of their downloads.
//
// Catalogue file (kCueCatalogueFile, found through the search paths): one cue
// per line, lines separated by '\n' (a final '\n' adds no line), nine
// comma-separated fields:
//
//     id, reservedA, nameText, archiveText, guide, aim, spin, reservedB, reservedC
//
// nameText and archiveText are text numbers; the name is that text and the
// archive address is the archive base (see cueArchiveBase), the letter 'w',
// then that text. Numbers read like atoi/atof (leading blanks skipped, reading
// stops at the first character that does not fit, no number gives 0). Fields
// after the ninth are ignored; a line with fewer than nine fields (an empty
// line too) is skipped with a logged line.
//
// The operations on the catalogue and the downloads are static functions of
// CueStick (CueStick.h).

#include <map>
#include <set>
#include <string>
#include <vector>

constexpr const char* kCueCatalogueFile = "cue_catalogue.txt";

// Key-value store key of the archive base address. The default is
// kDefaultCueArchiveBase (https; the HTTP client checks the peer's
// certificate and host name). Tests point it at a loopback server.
constexpr const char* kCueArchiveBaseKey = "cue_archive_base";
constexpr const char* kDefaultCueArchiveBase = "https://";

// Where a cue's files are looked for.
enum class CueSource : int {
    Asset = 0,       // among the application's assets (search paths)
    Downloaded = 1,  // in the cue's folder under the writable path
};

struct CueSpec {
    int id = 0;
    int reservedA = 0;
    std::string name;
    std::string url;
    int guide = 0;
    int aim = 0;
    int spin = 0;
    int reservedB = 0;
    float reservedC = 0;
    CueSource source = CueSource::Asset;
};

// User data of the cue-archive event (text 298).
struct CueDownloadResult {
    int result = -1;  // 0 success, -1 failure
    int cueId = 0;
};

// The catalogue as read, in file order; read once per process.
extern std::vector<CueSpec> g_cueCatalogue;
// A copy of the catalogue, made again by every CueStick::loadCatalogue; the
// sticks and CueStick::findCue use it.
extern std::vector<CueSpec> g_cueList;
// Cue folders already added to the file search paths.
extern std::set<std::string> g_cueSearchPaths;
// Cue id -> an archive request for it is in flight.
extern std::map<int, bool> g_cueDownloadPending;

// The archive base address: the stored setting, or kDefaultCueArchiveBase.
std::string cueArchiveBase();
