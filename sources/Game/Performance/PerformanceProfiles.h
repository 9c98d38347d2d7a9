#ifndef GAME_PERFORMANCE_PERFORMANCEPROFILES_H
#define GAME_PERFORMANCE_PERFORMANCEPROFILES_H

#include <cstdint>

#include "Game/Performance/PerformanceProfile.h"
#include "physics/BroadPhaseLimits.h"

// The process's profile state: the selected record and its index. The broad-phase limits the next
// physics world is made with belong to the physics layer; the profile code writes them.

extern PerformanceProfile gPerformanceProfile;   // all zero before the first load
extern std::int32_t gPerformanceProfileIndex;    // 0 at start

//! The selector key for a GPU renderer text: "PowerVR MBX" when the text begins with those 11
//! characters, "PowerVR SGX" for anything else (an empty text included).
const char* ProfileKeyForRenderer(const char* renderer);

//! Sets the profile index from the selector file ("./PhonePerformanceSelector.array"): the first
//! profile that lists key (ignoring case) among its GPU names, else 0. A missing, empty or damaged
//! file gives 0 with a log line (the missing-data line for a missing one).
void SelectPerformanceProfile(const char* key, const char* selectorFile = "./PhonePerformanceSelector.array");

//! Reads the current index's record from the profiles file into gPerformanceProfile and sets the
//! broad-phase limits from it. A missing file (the missing-data line), or one too short for its
//! count, reads a record of zeros; an index outside the file's profiles, or a damaged size, keeps the record as it was and
//! answers false with a log line.
bool LoadPerformanceProfile(const char* fileName);

//! Back to the state at start (tests).
void ResetPerformanceProfiles();

#endif
