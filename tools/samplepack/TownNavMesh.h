#ifndef KESTRANE_TOOLS_SAMPLEPACK_TOWNNAVMESH_H
#define KESTRANE_TOOLS_SAMPLEPACK_TOWNNAVMESH_H

#include "fixtures/NavMeshWriter.h"

//! The sample town's navigation mesh: the carriageways in one-lane quads whose lane bytes drive on
//! the right, the 16 junctions, the walkways, square, courtyards and pier, the buildings' and the
//! quay's wall faces, and the sea. Every coordinate comes from SampleTown.h.
NavMeshWriter townNavMesh();

#endif
