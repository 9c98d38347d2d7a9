#ifndef KESTRANE_TOOLS_SAMPLEPACK_PACKRECORDS_H
#define KESTRANE_TOOLS_SAMPLEPACK_PACKRECORDS_H

#include <cstdint>

#include "SampleTown.h"
#include "fixtures/LevelObjectWriter.h"

//! A level object's head of the type, name, model and flags, at the place and compass heading (0
//! facing south, 90 east), stored as the record's turn.
level_object_writer::SHead placedHead(std::int32_t type, const char* name, const char* model, const sample_town::SPoint& at,
									  std::int32_t heading, std::int32_t flags);
//! The head of an object of the template (its type, model and preload) in that list.
level_object_writer::SHead placedHead(const sample_town::STemplate& t, const char* name, const sample_town::SPoint& at,
									  std::int32_t heading, std::int32_t listKind, std::int32_t flags);

#endif
