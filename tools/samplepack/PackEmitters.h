#ifndef KESTRANE_TOOLS_SAMPLEPACK_PACKEMITTERS_H
#define KESTRANE_TOOLS_SAMPLEPACK_PACKEMITTERS_H

#include <cstdint>
#include <string>
#include <vector>

#include "SampleTown.h"
#include "fixtures/ContainerWriter.h"

// The particles the pack's effect containers and the town's water carry (SampleTown.h's
// kPackEmitters): each container keeps what it had and gains its emitter beside it.
namespace pack_emitters
{
//! The table's emitter of that container file, or null.
const sample_town::SPackEmitter* find(const char* file);

//! The shape emitter record the table row describes, named by the row's node.
ColladaWriter::SShapeEmitter shapeEmitter(const sample_town::SPackEmitter& e);

//! Adds the container's emitter when the table has one: an effect and a material of its own at the
//! next indexes (the counts the container already added), the emitter, its gravity force, and their
//! nodes at the end of `nodes`. Does nothing for a file the table lacks.
void addEmitter(ColladaWriter& collada, const char* file, std::int32_t effectCount, std::int32_t materialCount,
				std::vector<ColladaWriter::SNode>& nodes);
} // namespace pack_emitters

#endif
