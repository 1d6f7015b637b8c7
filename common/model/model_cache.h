// Parsed model descriptions of the process and their cache files. Each data file is parsed at most
// once per process; the serialised block is also kept beside the data file (extension "BCS") and
// reused by later processes while it matches the data file. A cache that is stale, foreign or
// damaged is deleted and the data file parsed again.
#pragma once

#include <windows.h>

#include "db/db.h"
#include "model/model_services.h"
#include "model/model_blob.h"

// Where a description comes from on a load (for callers that report it and for tests).
enum MdlLoadSource : int { kMdlFromNone = 0, kMdlFromList, kMdlFromCache, kMdlFromParse };

// Cache file name: the data file's name with its extension (the text after the last '.' of the file
// name, not of a folder) replaced by "BCS", or ".BCS" appended when the name has none. `out` holds
// `capacity` characters. Returns 1, or 0 (and an empty `out`) when the name does not fit.
int MdlMakeCacheFileName(WCHAR* out, size_t capacity, const WCHAR* dataFile);

// Whether no one but a trusted account could have written the open cache file `cache` (named
// `cacheName`): the file and its folder owned by this process's user, the local system or the
// administrators, and neither granting any other account a right to write, add, remove or change
// who may. 1 yes; 0 otherwise or when it cannot be told.
int MdlCacheWrittenOnlyByTrusted(HANDLE cache, const WCHAR* cacheName);

// Reads the cache of `dataFile` into a new unrelocated image (free with free()) and checks it, all
// on the bytes read: both files open, the cache is not older than the data file, the data file has exactly the size and last-write time that
// the cache's trailer records (under this build's layout tag), the cache is larger than the
// header, its size field equals its file size, its bytes give the trailer's checksum, and every
// record checks out (MdlCheckDescriptionImage). The records are taken unchecked only from a cache
// that no one but a trusted account could have written (MdlCacheWrittenOnlyByTrusted): whoever
// writes as those can already replace the driver's modules beside it. Null otherwise; *present
// (may be null) tells whether a cache file was there to be judged.
ModelDescription* MdlReadCacheFile(const WCHAR* dataFile, BOOL* present);
// Writes the unrelocated `block` as the cache of `dataFile`, replacing any. 1 on success; a partly
// written file is removed.
int MdlWriteCacheFile(const ModelDescription* block, const WCHAR* dataFile);
// Deletes the cache of `dataFile`; 1 when it was deleted.
int MdlDeleteCacheFile(const WCHAR* dataFile);

// Parses `dataFile` and serialises it. With `allowWrite` and a `driverVersion` (null: no
// comparison) equal to the description's FileVersion (case-insensitive), the cache is written.
// Returns the relocated block, or null when the file cannot be read or memory runs out.
ModelDescription* MdlBuildDescription(const WCHAR* driverVersion, const WCHAR* dataFile, BOOL allowWrite);

// The process-wide list, keyed by the data file's full path (compared without regard to case).
ModelDescription* MdlFindCachedDescription(const WCHAR* dataFile);
// Adds a relocated block; the list owns it from then on. 1 on success, 0 (block not taken) when
// either argument is null or memory runs out.
int MdlAddCachedDescription(ModelDescription* block, const WCHAR* dataFile);
// The rules index of a listed block (built when it was listed, freed with the list); null for a
// block that is not listed or when memory for the index ran out.
struct MdlRulesIndex;
const MdlRulesIndex* MdlFindRulesIndex(const ModelDescription* model);
// Number of listed descriptions.
int MdlCountCachedDescriptions();

// Loads the description of `dataFile` under the settings mutex (taken through `context`, which may
// be null; a context created not to take it does not): from the list, else from a cache file that
// matches, else by parsing (writing a new cache when the data file's FileVersion equals
// `driverVersion`). `source` (may be null) receives where it came from. Null on failure (last
// error ERROR_TIMEOUT when the settings mutex was not free in time: nothing was read or written).
ModelDescription* MdlLoadDescriptionFile(const DriverContext* context, const WCHAR* dataFile,
                                         const WCHAR* driverVersion, MdlLoadSource* source);
// The description of the context's printer: its driver's data file (DRIVER_INFO_2 pDataFile),
// loaded with the driver version of the context's identity. Null when there is none.
ModelDescription* MdlLoadModelDescription(DriverContext* context);
