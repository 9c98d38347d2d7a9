/*
 * Turns a row of kPackEmitters into the records that put its emitter into one container. The
 * caller passes a writer it is still filling and its node list; the row is found by file name,
 * then its effect, material, shape emitter and node are added, with a force where the row has
 * gravity. The records refer to each other by index or by ids built from the row's node name, so
 * order and spelling must agree.
 */
#include "PackEmitters.h"

#include <cstring>

#include "fixtures/DefaultEffectsWriter.h"
#include "lumora/video/EShaderParameterType.h"

namespace pack_emitters
{
namespace
{
namespace st = sample_town;

constexpr std::int32_t kColourValueType = 15;
constexpr std::int32_t kBillboardShape = 3;
// Gravity forces pull along their node's z axis by their strength times 1000.
constexpr float kStrengthUnit = 1000.0f;

std::int32_t packedColour(const std::uint8_t (&c)[4])
{
	// The first component lands in the lowest byte: {255, 128, 0, 255} gives 0xFF0080FF. The last
	// one is widened to unsigned first, as shifting a promoted int of 128 or more by 24 would
	// reach the sign bit.
	const std::uint32_t word = c[0] | (c[1] << 8) | (c[2] << 16) | (static_cast<std::uint32_t>(c[3]) << 24);
	std::int32_t bits;
	std::memcpy(&bits, &word, sizeof(bits));
	return bits;
}

//! Alpha-blended, unlit, untextured, in the material colour: the billboards' vertices stay white.
ColladaWriter::SEffect colourEffect(const st::SPackEmitter& e)
{
	ColladaWriter::SParameter colour{"diffuseColor", kColourValueType, {packedColour(e.Colour)}};
	colour.ParameterType = lumora::video::ESPT_DIFFUSE_COLOR;
	colour.ValueCount = 1;
	ColladaWriter::SEffect effect{std::string(e.Node) + "-ps-fx", {colour}};
	const unsigned looks = default_effects::BLEND | default_effects::NO_CULLING | default_effects::MATERIAL_COLOR;
	ColladaWriter::SPass pass = default_effects::fixedPass(looks, 0);
	pass.Bindings = {ColladaWriter::SBinding{static_cast<std::uint16_t>(lumora::video::ESPT_DIFFUSE_COLOR), 0, 0, 0, 0}};
	effect.FixedTechniques.push_back({"default", {pass}});
	effect.ProgrammableTechniques.push_back({"default", {default_effects::programmablePass(looks)}});
	return effect;
}
} // namespace

const st::SPackEmitter* find(const char* file)
{
	for (const st::SPackEmitter& e : st::kPackEmitters)
		if (file != nullptr && std::strcmp(e.File, file) == 0)
			return &e;
	return nullptr;
}

ColladaWriter::SShapeEmitter shapeEmitter(const st::SPackEmitter& e)
{
	ColladaWriter::SShapeEmitter s;
	s.Id = e.Node;
	s.setInt(8, e.Domain);
	// Domain 0 takes three sizes, 2 takes two and any other value one; a row's remaining sizes are
	// not written.
	s.Sizes.assign(e.Sizes, e.Sizes + (e.Domain == 0 ? 3 : e.Domain == 2 ? 2 : 1));
	s.setInt(24, e.Max);
	s.setFloat(32, e.Rate);
	s.setFloat(40, e.Life);
	s.setFloat(44, e.LifeVariation);
	s.setFloat(48, e.Size);
	s.setFloat(52, e.SizeVariation);
	s.setFloat(56, e.Grow);
	s.setFloat(60, e.Fade);
	s.setFloat(64, e.Speed);
	s.setFloat(68, e.SpeedVariation);
	s.setInt(72, e.Direction);
	if (e.Direction == 1)
		s.Direction = {0.0f, 0.0f, 1.0f, e.DirectionVariation};
	s.setInt(80, 0);
	s.setFloat(112, 1.0f); // animation scale: tracks play at their own speed
	s.setInt(136, 0);      // no spin
	s.Shape = kBillboardShape;
	s.Flags = 0;
	return s;
}

void addEmitter(ColladaWriter& collada, const char* file, std::int32_t effectCount, std::int32_t materialCount,
				std::vector<ColladaWriter::SNode>& nodes)
{
	const st::SPackEmitter* e = find(file);
	if (e == nullptr)
		return;
	const std::string node = e->Node;
	collada.addEffect(colourEffect(*e));
	// The material names its effect by index, so effectCount must be the number of effects added
	// before this one: with one present, the new effect has index 1.
	collada.addMaterial({node + "-ps-material", effectCount, "", "", {}});
	collada.addShapeEmitter(shapeEmitter(*e));
	ColladaWriter::SNode at;
	at.Uid = at.Name = node;
	at.Position[0] = static_cast<float>(e->Position.X);
	at.Position[1] = static_cast<float>(e->Position.Y);
	at.Position[2] = static_cast<float>(e->Position.Z);
	nodes.push_back(at);
	std::vector<std::string> forces;
	// The emitter reaches its force through the "_gravity" node, not the force's own id. A Gravity
	// of 500 is written as 0.5; zero leaves the force list empty.
	if (e->Gravity != 0)
	{
		const std::string holder = node + "_gravity";
		collada.addForce({holder + "-force", 0, {e->Gravity / kStrengthUnit, 0.0f, 0.0f}});
		ColladaWriter::SNode pull;
		pull.Uid = pull.Name = holder;
		nodes.push_back(pull);
		collada.addForceInstance(holder, "#" + holder + "-force");
		forces.push_back("#" + holder);
	}
	collada.addEmitterInstance({node, "#" + node, {{"", "", materialCount}}, 0, forces});
}
} // namespace pack_emitters
