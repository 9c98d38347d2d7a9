/*
 * Supplies the pieces a vehicle container is put together from. Meshes come from boxMesh,
 * materials are written straight into the caller's ColladaWriter, and nodes are returned by value
 * for the caller to place. A mesh node names its geometry by text only, so the caller must add a
 * geometry of that id itself.
 */
#include "PackVehicleModels.h"

#include "PackModels.h"
#include "fixtures/DefaultEffectsWriter.h"

namespace vehicle_models
{
ColladaWriter::SMesh sizedBox(const sample_town::SPoint& size, const sample_town::SPoint& centre,
							  const std::uint8_t (&rgb)[3])
{
	// Halved in float so odd sizes keep their half unit: size 5 around 10 runs from 7.5 to 12.5.
	// The height is not halved, because centre.Z is the underside.
	const float x0 = static_cast<float>(centre.X) - static_cast<float>(size.X) / 2.0f;
	const float x1 = x0 + static_cast<float>(size.X);
	const float y0 = static_cast<float>(centre.Y) - static_cast<float>(size.Y) / 2.0f;
	const float y1 = y0 + static_cast<float>(size.Y);
	const float z0 = static_cast<float>(centre.Z), z1 = z0 + static_cast<float>(size.Z);
	const float lo[3] = {x0, y0, z0}, hi[3] = {x1, y1, z1};
	return boxMesh(lo, hi, rgb);
}

// The effect carries a fixed and a programmable technique, both named "Default" and built from the
// same flags, so the two paths agree on drawing both sides.
void addUnlitMaterial(ColladaWriter& collada, const std::string& effectId, const char* material)
{
	ColladaWriter::SEffect effect;
	effect.Id = effectId;
	const unsigned looks = default_effects::NO_CULLING;
	effect.FixedTechniques.push_back({"Default", {default_effects::fixedPass(looks, 0)}});
	effect.ProgrammableTechniques.push_back({"Default", {default_effects::programmablePass(looks)}});
	collada.addEffect(effect);
	collada.addMaterial({material, 0, "", "", {}});
}

void addUnlitMaterial(ColladaWriter& collada, const char* material)
{
	addUnlitMaterial(collada, std::string(material) + "-fx", material);
}

ColladaWriter::SNode meshNode(const char* name, const char* geometry)
{
	ColladaWriter::SNode node;
	node.Uid = node.Name = name;
	// The "#" makes this a reference to an id within the same document, so geometry is passed
	// without it.
	node.GeometryUrls = {std::string("#") + geometry};
	node.GeometryMaterials = {{"", "", 0}};
	return node;
}

// With no geometry urls the node draws nothing and only marks a position.
ColladaWriter::SNode dummy(const char* name, const sample_town::SPoint& at)
{
	ColladaWriter::SNode node;
	node.Uid = node.Name = name;
	node.Position[0] = static_cast<float>(at.X);
	node.Position[1] = static_cast<float>(at.Y);
	node.Position[2] = static_cast<float>(at.Z);
	return node;
}
} // namespace vehicle_models
