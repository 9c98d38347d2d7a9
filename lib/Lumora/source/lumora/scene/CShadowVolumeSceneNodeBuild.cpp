// The geometry of the volumes: lit triangles or silhouette edges extruded away from the light,
// with near and far caps for the depth-fail method.
#include "lumora/scene/CShadowVolumeSceneNode.h"

#include "lumora/video/ELightType.h"

namespace lumora
{
namespace scene
{

core::vector3d<float> CShadowVolumeSceneNode::getProjectedVertex(const core::vector3d<float>& vertex,
																 const core::vector3d<float>& light,
																 std::uint16_t lightType, bool normalize) const
{
	if (lightType == video::ELT_DIRECTIONAL)
		return vertex - light;
	core::vector3d<float> away = light - vertex;
	if (normalize)
		away.normalize();
	return vertex - away * Infinity;
}

void CShadowVolumeSceneNode::capTriangle(SShadowVolume& volume, const std::uint32_t (&corners)[3],
										 const core::vector3d<float>& farLight, std::uint16_t lightType)
{
	for (const std::uint32_t i : corners)
	{
		// The far cap is extruded from the mesh position, then the near vertex is pushed. Both
		// start from the mesh position each time, so a vertex of several lit triangles, or of a
		// static volume rebuilt every frame, is pushed once. Silhouette side quads later extrude
		// their ends again, from the pushed vertex.
		const core::vector3d<float>& onMesh = volume.meshPositions[i];
		volume.vertices[2 * i + 1] = getProjectedVertex(onMesh, farLight, lightType, true);
		volume.vertices[2 * i] = onMesh + (onMesh - farLight).normalize() * CapOffset;
	}
	const std::uint32_t a = 2 * corners[0], b = 2 * corners[1], c = 2 * corners[2];
	volume.putIndex(a);
	volume.putIndex(b);
	volume.putIndex(c);
	volume.putIndex(a + 1);
	volume.putIndex(c + 1);
	volume.putIndex(b + 1);
	const std::uint32_t low = a < b ? (a < c ? a : c) : (b < c ? b : c);
	const std::uint32_t high = a > b ? (a > c ? a : c) : (b > c ? b : c);
	volume.addRange(low, high + 2);
}

void CShadowVolumeSceneNode::addSideQuad(SShadowVolume& volume, std::uint32_t e0, std::uint32_t e1,
										 const core::vector3d<float>& farLight, std::uint16_t lightType, bool normalize)
{
	volume.vertices[e0 + 1] = getProjectedVertex(volume.vertices[e0], farLight, lightType, normalize);
	volume.vertices[e1 + 1] = getProjectedVertex(volume.vertices[e1], farLight, lightType, normalize);
	volume.putIndex(e0);
	volume.putIndex(e0 + 1);
	volume.putIndex(e1);
	volume.putIndex(e1);
	volume.putIndex(e0 + 1);
	volume.putIndex(e1 + 1);
	volume.addRange(e0 < e1 ? e0 : e1, (e0 > e1 ? e0 : e1) + 2);
}

void CShadowVolumeSceneNode::createFacingTriangleVolume(SShadowVolume& volume, const core::vector3d<float>& light,
														std::uint16_t lightType, bool caps)
{
	const std::vector<std::uint32_t>& indices = MeshData.Indices;
	const std::size_t triangles = indices.size() / 3;
	if (EdgeScratch.size() < 6 * triangles)
		EdgeScratch.assign(6 * triangles, 0);
	const bool directional = lightType == video::ELT_DIRECTIONAL;
	const core::vector3d<float> farLight = directional ? light * Infinity : light;
	std::size_t edgeCount = 0;
	for (std::size_t t = 0; t < triangles; ++t)
	{
		const std::uint32_t corners[3] = {indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]};
		const core::vector3d<float>& a = volume.meshPositions[corners[0]];
		const core::vector3d<float> normal =
			(volume.meshPositions[corners[1]] - a).crossProduct(volume.meshPositions[corners[2]] - a);
		const float facing = normal.dotProduct(directional ? light : light - a);
		if (!(facing >= 0.0f))
			continue;
		for (int e = 0; e < 3; ++e)
		{
			EdgeScratch[edgeCount++] = 2 * corners[e];
			EdgeScratch[edgeCount++] = 2 * corners[(e + 1) % 3];
		}
		if (caps)
			capTriangle(volume, corners, farLight, lightType);
	}
	// Interior edges of the lit region give opposite quads that cancel in the stencil count.
	for (std::size_t k = 0; k < edgeCount; k += 2)
		addSideQuad(volume, EdgeScratch[k], EdgeScratch[k + 1], farLight, lightType, caps);
}

void CShadowVolumeSceneNode::createSilhouetteVolume(SShadowVolume& volume,
													const boost::intrusive_ptr<CMeshBuffer>& meshBuffer,
													const core::vector3d<float>& light, std::uint16_t lightType,
													bool caps)
{
	// A new connectivity has no silhouette yet, whatever the light.
	const bool search = !volume.silhouette || volume.silhouette->getMeshBuffer() != meshBuffer;
	if (search)
	{
		volume.silhouette = std::make_unique<SSilhouette>(meshBuffer);
		volume.silhouette->creatEdgeList(Static);
	}
	SSilhouette& silhouette = *volume.silhouette;
	if (search || light != volume.lastLight || Dirty || !Static)
	{
		silhouette.silhouetteEdges.clear();
		silhouette.createSilhouette(light, lightType, volume.meshPositions);
		volume.lastLight = light;
	}
	const core::vector3d<float> farLight = lightType == video::ELT_DIRECTIONAL ? light * Infinity : light;
	if (caps)
	{
		const auto& faces = silhouette.getFaces();
		for (std::size_t f = 0; f < faces.size(); ++f)
			if (silhouette.facesLight[f])
			{
				const std::uint32_t corners[3] = {faces[f][0], faces[f][1], faces[f][2]};
				capTriangle(volume, corners, farLight, lightType);
			}
	}
	for (const auto& [e0, e1] : silhouette.silhouetteEdges)
		addSideQuad(volume, 2 * e0, 2 * e1, farLight, lightType, caps);
}

} // namespace scene
} // namespace lumora
