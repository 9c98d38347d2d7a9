#ifndef LUMORA_SCENE_SSILHOUETTE_H
#define LUMORA_SCENE_SSILHOUETTE_H

#include <cstdint>
#include <utility>
#include <vector>

#include "lumora/core/vector3d.h"
#include "lumora/scene/CMeshConnectivity.h"

namespace lumora
{
namespace scene
{

//! A connectivity with the faces that turn to a light and the silhouette edges between lit and
//! unlit faces (or at the border of a lit face), each oriented as its lit face runs through it.
struct SSilhouette : CMeshConnectivity
{
	using CMeshConnectivity::CMeshConnectivity;

	//! Recomputes the flags and appends the silhouette edges for the light vector (a direction for
	//! a directional light, else a position) over the buffer's positions.
	void createSilhouette(const core::vector3d<float>& light, std::uint16_t lightType,
						  const std::vector<core::vector3d<float>>& positions);

	std::vector<std::pair<std::uint32_t, std::uint32_t>> silhouetteEdges;
	std::vector<std::uint8_t> facesLight;
};

} // namespace scene
} // namespace lumora

#endif
