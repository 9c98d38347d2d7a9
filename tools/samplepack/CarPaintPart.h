#ifndef KESTRANE_TOOLS_SAMPLEPACK_CARPAINTPART_H
#define KESTRANE_TOOLS_SAMPLEPACK_CARPAINTPART_H

#include <string>

#include "fixtures/ContainerWriter.h"

// The cars' body paint and reflection (the lights and paint area): what the car models add to their
// body, and the two reflection images.
namespace car_paint
{
//! The body's mesh with its three texture-coordinate sets (sources after the mesh's own): every
//! face spans the square of the set, set 1 (drawn) on set 2's. The vertex colour keeps drawing it.
ColladaWriter::SMesh withPaintSets(ColladaWriter::SMesh body);
//! The body material "car_texture" as effect 0 of the model, unlit in its vertex colour from both
//! sides; it declares no reflection sampler, since its pass samples none.
void addBodyMaterial(ColladaWriter& collada);
//! A 128 x 128 vertical gradient, day (0) or night (1), as an uncompressed TGA.
std::string reflectionImage(int night);
} // namespace car_paint

#endif
