// The combat area: the blood spray, the splash and the blood puddle, the fists' range target and
// the melee swings and hits.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "CPackCollector.h"
#include "PackEmitters.h"
#include "CSoundTable.h"
#include "PackParts.h"
#include "PackRecords.h"
#include "SampleTown.h"
#include "fixtures/AnimationWriter.h"
#include "fixtures/CharacterRecordWriter.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/ContainerWriterClips.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/LevelObjectWriter.h"
#include "fixtures/ToneSynth.h"
#include "fixtures/WavWriter.h"
#include "lumora/video/EVertexAttribute.h"

// Named after the file: the pack's sources share unity batches.
namespace combatpart
{
namespace st = sample_town;
namespace low = level_object_writer;

constexpr const char* kCombatPartName = "combat";
constexpr int kColourSlot = 6;

//! Positions and one opaque colour per vertex, the triangles given.
ColladaWriter::SMesh colouredMesh(const std::vector<float>& positions, const std::vector<std::uint32_t>& indices,
								  const std::uint8_t (&rgb)[3])
{
	const auto vertices = static_cast<std::int32_t>(positions.size() / 3);
	ColladaWriter::SMesh mesh;
	mesh.Sources.push_back({lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats(positions), vertices * 3});
	std::string colours;
	for (std::int32_t v = 0; v < vertices; ++v)
		colours.append({static_cast<char>(rgb[0]), static_cast<char>(rgb[1]), static_cast<char>(rgb[2]), '\xFF'});
	mesh.Sources.push_back({lumora::video::EVAVT_UBYTE, 4, colours, vertices * 4});
	ColladaWriter::SPart part;
	part.Indices = indices;
	part.LastVertex = static_cast<std::uint32_t>(vertices - 1);
	part.Streams[kColourSlot] = 1;
	mesh.Parts = {part};
	for (int k = 0; k < 3; ++k)
	{
		mesh.Box[k] = positions[static_cast<std::size_t>(k)];
		mesh.Box[3 + k] = positions[static_cast<std::size_t>(k)];
	}
	for (std::size_t i = 0; i < positions.size(); ++i)
	{
		const int k = static_cast<int>(i % 3);
		mesh.Box[k] = std::fmin(mesh.Box[k], positions[i]);
		mesh.Box[3 + k] = std::fmax(mesh.Box[3 + k], positions[i]);
	}
	return mesh;
}

//! An upright square standing on the origin in the x-z plane, seen from both sides.
ColladaWriter::SMesh uprightQuad(const st::SCombatEffect& e)
{
	const float h = static_cast<float>(e.Size) / 2.0f, top = static_cast<float>(e.Size);
	return colouredMesh({-h, 0, 0, h, 0, 0, h, 0, top, -h, 0, top}, {0, 1, 2, 0, 2, 3}, e.Colour);
}

//! A disc of the effect's diameter lying just above the ground, facing up.
ColladaWriter::SMesh groundDisc(const st::SCombatEffect& e)
{
	const float r = static_cast<float>(e.Size) / 2.0f, z = static_cast<float>(st::kPuddleLift);
	std::vector<float> positions = {0, 0, z};
	std::vector<std::uint32_t> indices;
	const float step = 6.2831853f / st::kPuddleSides;
	for (int k = 0; k < st::kPuddleSides; ++k)
		positions.insert(positions.end(), {r * std::cos(step * k), r * std::sin(step * k), z});
	for (std::uint32_t k = 0; k < st::kPuddleSides; ++k)
		indices.insert(indices.end(), {0u, 1u + k, 1u + (k + 1) % st::kPuddleSides});
	return colouredMesh(positions, indices, e.Colour);
}

//! The effect's node over its mesh, unlit in its vertex colour (the spray and splash added to what
//! lies behind, the puddle opaque), with one clip scaling the node from its start to its end size.
std::string effectContainer(const st::SCombatEffect& e, const ColladaWriter::SMesh& mesh, bool additive)
{
	ContainerWriter container;
	ColladaWriter collada(container);
	collada.setUpAxis(2);
	ColladaWriter::SEffect effect;
	effect.Id = std::string(e.Node) + "-fx";
	const unsigned looks =
		default_effects::NO_CULLING | (additive ? default_effects::BLEND | default_effects::ADDITIVE : 0u);
	effect.FixedTechniques.push_back({"default", {default_effects::fixedPass(looks, 0)}});
	effect.ProgrammableTechniques.push_back({"default", {default_effects::programmablePass(looks)}});
	collada.addEffect(effect);
	collada.addMaterial({std::string(e.Node) + "-material", 0, "", "", {}});
	const std::string geometry = std::string(e.Node) + "-mesh";
	collada.addGeometry(geometry, mesh);
	ColladaWriter::SNode node;
	node.Uid = node.Name = node.ScopeId = e.Node;
	node.GeometryUrls = {"#" + geometry};
	node.GeometryMaterials = {{"", "", 0}};
	std::vector<ColladaWriter::SNode> nodes = {node};
	pack_emitters::addEmitter(collada, e.File, 1, 1, nodes);
	collada.addVisualScene(std::string(e.Node) + "-scene", nodes);
	collada.addSceneInstance("#" + std::string(e.Node) + "-scene");
	const ColladaWriter::SWritten written = collada.finish();

	SAnimationLayout scale;
	scale.Id = std::string(e.Node) + "-scale";
	scale.Target = e.Node;
	SAnimationLayout::SChannel channel;
	channel.Type = 10; // the whole scale
	channel.Components = 3;
	scale.Channels = {channel};
	AnimationDataBlock block;
	block.add(AnimationDataBlock::s32({0, e.ClipMs}), 2);
	const float a = e.StartScale, b = e.EndScale;
	block.add(AnimationDataBlock::f32({a, a, a, b, b, b}), 6);
	writeAnimations(container, written.Root, {scale});
	writeClips(container, written.Root, {{e.Clip, 0, e.ClipMs}});
	setWholeRange(container, written.Root, 0, e.ClipMs);
	writeResidentSegment(container, written.Root, 0, e.ClipMs, block.build());
	return container.build();
}

//! A swing is a rising whoosh of noise; a hit a dull thump under a short crack. Each id its own
//! seed and pitch, so no two sound alike.
std::string meleeSound(const st::SSound& sound)
{
	namespace ts = tone_synth;
	ts::CNoise noise(static_cast<std::uint32_t>(sound.Id) * 104729u);
	std::vector<std::int16_t> samples;
	const std::uint32_t frames = st::soundFrames(sound.Ms);
	const std::uint32_t variant = static_cast<std::uint32_t>(sound.Id % 8);
	if (sound.Id < st::kFirstMeleeHitSound)
		ts::addTone(samples, {ts::EW_NOISE, 0, frames, 1500 + 300 * variant, 7000, frames / 2}, st::kSoundRate, noise);
	else
	{
		ts::addTone(samples, {ts::EW_SQUARE, 0, frames, 70 + 10 * variant, 9000, frames / 2}, st::kSoundRate, noise);
		ts::addTone(samples, {ts::EW_NOISE, 0, frames / 5, 5000, 9000, frames / 10}, st::kSoundRate, noise);
	}
	samples.resize(frames, 0);
	return CSoundTable::soundFile(sound, samples);
}
} // namespace combatpart

std::vector<std::string> combatTownRecords()
{
	using namespace combatpart;
	const st::SPlacedCharacter& thug = st::kThug03;
	low::SCharacter tail;
	tail.AnimationSet = thug.Template->AnimationSet;
	tail.Behaviour = thug.Template->Behaviour;
	tail.Faction = thug.Template->Faction;
	tail.SoundRow = thug.Template->SoundRow;
	tail.Health = st::kThug03Health;
	tail.Weapon = st::kBareHands;
	return {low::character(placedHead(st::kTypeCharacter, thug.Name, thug.Template->Model, thug.Position, thug.Heading,
									  st::kFlagEnabled | st::kFlagShown | st::kFlagDamageable),
						   tail)};
}

bool addCombatPart(SPackParts& parts)
{
	using namespace combatpart;
	CPackCollector& pack = parts.Pack;
	bool ok = pack.addPackFile(st::kBloodSprayEffect.File,
							   effectContainer(st::kBloodSprayEffect, uprightQuad(st::kBloodSprayEffect), true),
							   kCombatPartName);
	ok = pack.addPackFile(st::kWaterSplashEffect.File,
						  effectContainer(st::kWaterSplashEffect, uprightQuad(st::kWaterSplashEffect), true),
						  kCombatPartName) &&
		 ok;
	ok = pack.addPackFile(st::kBloodPuddleEffect.File,
						  effectContainer(st::kBloodPuddleEffect, groundDisc(st::kBloodPuddleEffect), false),
						  kCombatPartName) &&
		 ok;
	for (const st::SSound& sound : st::kMeleeSounds)
		ok = parts.Sounds.registerSound(sound.Id, sound.Name, meleeSound(sound), kCombatPartName) && ok;
	return ok;
}
