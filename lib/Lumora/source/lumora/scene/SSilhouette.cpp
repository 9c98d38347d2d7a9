/*
 * Marks the faces that turn to a light, then walks the connectivity's edges and appends those
 * where a lit face ends. The flags must be complete first, since an edge between two faces is
 * judged by comparing both.
 */
#include "lumora/scene/SSilhouette.h"

#include "lumora/video/ELightType.h"

namespace lumora
{
namespace scene
{

void SSilhouette::createSilhouette(const core::vector3d<float>& light, std::uint16_t lightType,
								   const std::vector<core::vector3d<float>>& positions)
{
	const bool directional = lightType == video::ELT_DIRECTIONAL;
	facesLight.assign(faces.size(), 0);
	for (std::size_t f = 0; f < faces.size(); ++f)
	{
		const core::vector3d<float>& p0 = positions[faces[f][0]];
		const core::vector3d<float> n = (positions[faces[f][1]] - p0).crossProduct(positions[faces[f][2]] - p0);
		const core::vector3d<float> d = directional ? light : light - p0;
		// A face seen exactly edge-on gives 0 and counts as lit, as does a face without area.
		facesLight[f] = n.dotProduct(d) >= 0.0f ? 1 : 0;
	}
	for (const SEdge& edge : edges)
	{
		std::uint32_t face;
		if (edge.faceCount == 2)
		{
			if (facesLight[edge.edgeFaces[0]] == facesLight[edge.edgeFaces[1]])
				continue;
			face = facesLight[edge.edgeFaces[0]] ? edge.edgeFaces[0] : edge.edgeFaces[1];
		}
		else
		{
			if (!facesLight[edge.edgeFaces[0]])
				continue;
			face = edge.edgeFaces[0];
		}
		const std::array<std::uint32_t, 3>& c = faces[face];
		// With lit face corners (5, 2, 9) and the edge 2-5, no corner pair runs 2 then 5, so the
		// edge is stored as (5, 2).
		const bool forward = (c[0] == edge.lowVertex && c[1] == edge.highVertex) ||
							 (c[1] == edge.lowVertex && c[2] == edge.highVertex) ||
							 (c[2] == edge.lowVertex && c[0] == edge.highVertex);
		silhouetteEdges.emplace_back(forward ? edge.lowVertex : edge.highVertex,
									 forward ? edge.highVertex : edge.lowVertex);
	}
}

} // namespace scene
} // namespace lumora
