// The characters area: the figures' containers and textures, the two animation databases, the
// fire quad, and the character records the world objects' files hold.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "CPackCollector.h"
#include "PackEmitters.h"
#include "PackParts.h"
#include "PackRecords.h"
#include "SampleTown.h"
#include "fixtures/CharacterRecordWriter.h"
#include "fixtures/ContainerWriterFigures.h"

// Named after the file: the pack's sources share unity batches.
namespace characterspart
{
namespace st = sample_town;
namespace cf = character_figures;
namespace low = level_object_writer;

constexpr const char* kCharactersPartName = "characters";
// The town data and the figure writer each hold these heights; the build stops if they drift
// apart. The writer's value is cut to a whole number before comparing.
static_assert(st::kFigureHeight == static_cast<std::int32_t>(cf::kFigureHeight));
static_assert(st::kChestHeight == static_cast<std::int32_t>(cf::kChestHeight));
// Pins the idle index to its name, so reordering the clip names without the index fails to
// compile.
static_assert(std::string_view(st::kClipNames[st::kClipIdle]) == "idle");

// Only the shirt colour differs between models; trousers, skin and shoes are shared by all
// figures.
cf::SColours coloursOf(const st::SFigureModel& model)
{
	const auto rgb = [](const st::SColour& c, std::uint8_t (&out)[3]) {
		out[0] = c.R;
		out[1] = c.G;
		out[2] = c.B;
	};
	cf::SColours colours{};
	rgb(model.Shirt, colours.Shirt);
	rgb(st::kTrousersColour, colours.Trousers);
	rgb(st::kSkinColour, colours.Skin);
	rgb(st::kShoesColour, colours.Shoes);
	return colours;
}

// Names and motions are parallel arrays read with the same index, so a clip has to sit at the same
// place in both. An arm value other than the three tested leaves the arm down.
std::vector<cf::SClip> clips()
{
	std::vector<cf::SClip> out;
	for (int c = 0; c < st::kClipCount; ++c)
	{
		const st::SClipMotion& m = st::kClipMotions[c];
		cf::E_ARM_POSE arm = cf::EAP_DOWN;
		if (m.RightArm == st::ECA_FORWARD)
			arm = cf::EAP_FORWARD;
		else if (m.RightArm == st::ECA_THRUST)
			arm = cf::EAP_THRUST;
		else if (m.RightArm == st::ECA_RAISED)
			arm = cf::EAP_RAISED;
		out.push_back({st::kClipNames[c], m.Ms, static_cast<float>(m.Travel), static_cast<float>(m.LegSwing), arm,
					   m.Seated});
	}
	return out;
}

// Builds one record from a template, for both the metatypes and the placed characters. The
// template gives the model, faction, behaviour and sounds, while the caller gives name, place and
// heading. Weapon and extra flags default to bare hands and none.
std::string characterRecord(const st::SCharacterTemplate& t, const char* name, const st::SPoint& at,
							std::int32_t heading, std::int32_t weapon = st::kBareHands, std::int32_t extraFlags = 0)
{
	low::SCharacter tail;
	tail.AnimationSet = t.AnimationSet;
	tail.Behaviour = t.Behaviour;
	tail.Faction = t.Faction;
	tail.SoundRow = t.SoundRow;
	tail.Health = st::kCharacterHealth;
	tail.Weapon = weapon;
	// A template without senses gives null here, and the tail then keeps its own default view and
	// hearing values.
	if (const st::SCharacterSenses* senses = st::sensesOf(t.Index))
	{
		tail.ViewDistance = senses->ViewDistance;
		tail.ViewHalfAngle = senses->ViewHalfAngle;
		tail.HearingRadius = senses->NearRadius;
	}
	return low::character(
		placedHead(st::kTypeCharacter, name, t.Model, at, heading, st::kFlagEnabled | st::kFlagShown | extraFlags), tail);
}

} // namespace characterspart

// Records are keyed by template index and sit at the origin with heading 0. Assignment through the
// map means that a repeated index silently replaces the earlier record, so indexes must stay
// distinct across all the groups below.
std::map<int, std::string> characterMetatypes()
{
	using namespace characterspart;
	std::map<int, std::string> records;
	for (const st::SCharacterTemplate& t : st::kCharacterTemplates)
		records[t.Index] = characterRecord(t, t.Name, {0, 0, 0}, 0);
	for (const st::SCharacterTemplate& t : st::kReactTemplates)
		records[t.Index] = characterRecord(t, t.Name, {0, 0, 0}, 0);
	for (const st::SCharacterTemplate& t : st::kOfficerTemplates)
		records[t.Index] = characterRecord(t, t.Name, {0, 0, 0}, 0);
	for (int index : st::kPedestrianIndices)
	{
		// Parity picks the sex: index 5 would keep the copied male template, while index 6 would
		// switch name, model and sound row to the female ones. All other fields stay common to
		// both.
		const bool male = index % 2 != 0;
		st::SCharacterTemplate t = st::kPedMTemplate;
		t.Index = index;
		if (!male)
		{
			t.Name = "PedF";
			t.Model = st::kPedFemaleModel;
			t.SoundRow = st::kSoundRowPedFemale;
		}
		records[index] = characterRecord(t, t.Name, {0, 0, 0}, 0);
	}
	// This entry is a plain placed object, not a character: it has no model and is enabled without
	// the shown flag.
	records[st::kHomeIndex] =
		low::placed(placedHead(st::kTypePlacedObject, st::kHomeName, "", {0, 0, 0}, 0, st::kFlagEnabled), 0, 0);
	return records;
}

// Unlike the metatypes, these records carry each character's own name, position and heading; the
// template is reached through a pointer that must not be null.
std::vector<std::string> townCharacters()
{
	using namespace characterspart;
	std::vector<std::string> records;
	for (const st::SPlacedCharacter& c : st::kTownCharacters)
		records.push_back(characterRecord(*c.Template, c.Name, c.Position, c.Heading));
	for (const st::SPlacedCharacter& c : st::kReactCharacters)
	{
		// The armed thug can be shot down, and his pistol then lies where he fell.
		const bool armed = std::string(c.Name) == st::kThug01.Name;
		records.push_back(characterRecord(*c.Template, c.Name, c.Position, c.Heading,
										  armed ? st::kThug01Weapon : st::kBareHands, armed ? st::kFlagDamageable : 0));
	}
	return records;
}

// Writes textures, figure containers, animation databases and the fire file. Each add runs before
// "&& ok", so a refusal is remembered without stopping the others.
bool addCharactersPart(SPackParts& parts)
{
	using namespace characterspart;
	CPackCollector& pack = parts.Pack;
	bool ok = true;
	for (const st::SFigureContainer& container : st::kFigureContainers)
	{
		std::vector<cf::SModel> models;
		for (int m = 0; m < container.ModelCount; ++m)
		{
			const st::SFigureModel& model = container.Models[m];
			models.push_back({model.Geometry, model.Texture});
			// One texture is added per model, so two models naming the same texture file would be
			// refused as a duplicate.
			ok = pack.addPackFile(model.Texture, cf::figureTexture(coloursOf(model)), kCharactersPartName) && ok;
		}
		ok = pack.addPackFile(container.File, cf::figureContainer(models), kCharactersPartName) && ok;
	}
	// The container is built once and the same bytes are stored under each database file name.
	const std::string database = cf::animationContainer(clips());
	for (const char* file : st::kAnimationDatabaseFiles)
		ok = pack.addPackFile(file, database, kCharactersPartName) && ok;
	// The callback lets the emitter be added to the same container as the fire quad, through the
	// writer and node list it is handed.
	ok = pack.addPackFile(st::kFireFile, cf::fireContainer([](ColladaWriter& c, std::vector<ColladaWriter::SNode>& nodes) {
								  pack_emitters::addEmitter(c, st::kFireFile, 1, 1, nodes);
							  }), kCharactersPartName) && ok;
	return ok;
}
