/*
 * Turns one collada light record into a ready scene light, all in the constructor: the colour is
 * scaled, the type picks which colour slots are filled, and doLightRecalc closes the work once
 * every field is set. Without a record or a light nothing is touched.
 */
#include "lumora/collada/CLightSceneNode.h"

#include "lumora/collada/SColladaResources.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
enum : std::int32_t
{
	ELR_AMBIENT = 0,
	ELR_POINT = 1,
	ELR_SPOT = 2,
	ELR_DIRECTIONAL = 3
};
} // namespace

CLightSceneNode::CLightSceneNode(const CColladaDatabase& database, SLight* light)
	: collada::IObject(database, ""), Record(light)
{
	video::CLight* target = getLight().get();
	if (Record == nullptr || target == nullptr)
		return;
	// Combines the intensity with the step from a 0 to 255 range to 0 to 1: a component of 255 at
	// intensity 1 comes out at about 1.
	const float scale = Record->Intensity / 255.0f;
	const video::SColorf colour(Record->Color[0] * scale, Record->Color[1] * scale, Record->Color[2] * scale,
								Record->Color[3] * scale);
	target->specularColor = colour;
	const bool withAttenuation = Record->Type == ELR_POINT || Record->Type == ELR_SPOT;
	// A point light has three floats, a spot light five, with the cone angle and falloff last. A
	// null result leaves attenuation and cone as they were.
	const float* data =
		withAttenuation ? res::File::record(res::Ptr32<const float>{Record->TypeData.Value}, Record->Type == ELR_SPOT ? 5 : 3)
						: nullptr;
	switch (Record->Type)
	{
	case ELR_AMBIENT:
		target->type = video::ELT_AMBIENT;
		target->ambientColor = colour;
		target->diffuseColor = video::SColorf(0, 0, 0, 0);
		target->specularColor = video::SColorf(0, 0, 0, 0);
		break;
	case ELR_POINT:
	case ELR_SPOT:
		target->type = Record->Type == ELR_POINT ? video::ELT_POINT : video::ELT_SPOT;
		target->diffuseColor = colour;
		if (data != nullptr)
		{
			target->attenuation = core::vector3d<float>(data[0], data[1], data[2]);
			if (Record->Type == ELR_SPOT)
			{
				target->outerConeAngle = data[3];
				target->falloff = data[4];
			}
		}
		break;
	case ELR_DIRECTIONAL:
		target->type = video::ELT_DIRECTIONAL;
		target->diffuseColor = colour;
		break;
	default:
		break;
	}
	doLightRecalc();
}

const char* CLightSceneNode::getUID() const
{
	const char* id = Record != nullptr ? res::File::string(Record->Id) : nullptr;
	return id != nullptr ? id : "";
}

} // namespace collada
} // namespace lumora
