#ifndef KESTRANE_TOOLS_SAMPLEPACK_PACKMODELS_H
#define KESTRANE_TOOLS_SAMPLEPACK_PACKMODELS_H

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/AnimationWriter.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/ContainerWriterClips.h"

//! A box from lo to hi, every face its own vertices, counter-clockwise seen from outside, with
//! positions only.
ColladaWriter::SMesh boxMesh(const float (&lo)[3], const float (&hi)[3]);

//! The same box in one opaque vertex colour.
ColladaWriter::SMesh boxMesh(const float (&lo)[3], const float (&hi)[3], const std::uint8_t (&rgb)[3]);

//! A container of one node over the mesh, drawn unlit in its vertex colour from both sides, with the
//! extra nodes beside it and a clip of that name and length that holds the node where it stands.
//! The particle emitter the pack gives that container file, if any, goes beside them.
std::string heldModel(const char* node, const ColladaWriter::SMesh& mesh, const char* clip, std::int32_t clipMs,
					  const std::vector<ColladaWriter::SNode>& extraNodes, const char* file = nullptr);

#endif
