#ifndef KESTRANE_TOOLS_SAMPLEPACK_PACKVEHICLEMODELS_H
#define KESTRANE_TOOLS_SAMPLEPACK_PACKVEHICLEMODELS_H

#include <cstdint>
#include <string>

#include "SampleTown.h"
#include "fixtures/ContainerWriter.h"

//! What the vehicle models are built of: boxes by size, unlit materials, mesh nodes and
//! dummies.
namespace vehicle_models
{
//! A box of size (x, y, z) centred on (cx, cy) in x and y, from cz up, in one colour.
ColladaWriter::SMesh sizedBox(const sample_town::SPoint& size, const sample_town::SPoint& centre,
							  const std::uint8_t (&rgb)[3]);

//! The unlit, two-sided effect of that id and the material of that id over it.
void addUnlitMaterial(ColladaWriter& collada, const std::string& effectId, const char* material);
//! The same, the effect named after the material ("<material>-fx").
void addUnlitMaterial(ColladaWriter& collada, const char* material);

//! A node of that name over the geometry, at the origin.
ColladaWriter::SNode meshNode(const char* name, const char* geometry);
//! An empty node of that name at the point.
ColladaWriter::SNode dummy(const char* name, const sample_town::SPoint& at);
} // namespace vehicle_models

#endif
