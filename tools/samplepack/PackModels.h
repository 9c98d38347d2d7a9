#ifndef KESTRANE_TOOLS_SAMPLEPACK_PACKMODELS_H
#define KESTRANE_TOOLS_SAMPLEPACK_PACKMODELS_H

#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/ContainerWriter.h"

//! A container of one node over the mesh, drawn unlit in its vertex colour from both sides, with the
//! extra nodes beside it and a clip of that name and length that holds the node where it stands.
std::string heldModel(const char* node, const ColladaWriter::SMesh& mesh, const char* clip, std::int32_t clipMs,
					  const std::vector<ColladaWriter::SNode>& extraNodes);

#endif
