#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Game/Spawning/SpawnManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/ProximityObject.h"
#include "Utils/Res/FileManager.h"
#include "fixtures/GameProgram.h"
#include "fixtures/ScriptBankReader.h"
#include "fixtures/TempDir.h"
#include "game/SamplePackFixture.h"
#include "game/support/PackLevelObjects.h"
#include "game/persistence/SaveSummary.h"
#include "game/support/TraceRows.h"
#include "samplepack/SampleTown.h"

// The first mission's staging and the side missions' objects as the game reads them from the sample
// pack: the contact, the opening shot's camera, the cab and the checkpoints where the cut-scene and
// the jobs look for them, script 10's cut-scene in its order, the voiced lines' sounds at their
// lengths and the chapter's-end save.
namespace stagingpacktest
{
namespace st = sample_town;
using lumora::core::vector3df;

struct StagingPack : PackLevelObjects
{
};

void expectAt(const vector3df& seen, const st::SPoint& at)
{
	EXPECT_NEAR(seen.X, static_cast<float>(at.X), 0.5f);
	EXPECT_NEAR(seen.Y, static_cast<float>(at.Y), 0.5f);
	EXPECT_NEAR(seen.Z, static_cast<float>(at.Z), 0.5f);
}

TEST_F(StagingPack, TheContactCabAndCheckpointsFindTheirTemplatesWhereTheJobsLookForThem)
{
	struct STemplateCase
	{
		int Index;
		std::int32_t Type;
	};
	for (const STemplateCase& t : {STemplateCase{st::kContactTemplate.Index, st::kTypeCharacter},
								   STemplateCase{st::kCheckpointTemplate.Index, st::kTypeProximity},
								   STemplateCase{st::kPassengerPickupTemplate.Index, st::kTypeProximity},
								   STemplateCase{st::kCabIndex, st::kTypeCar}})
		EXPECT_EQ(manager->getMetatypeType(t.Index), t.Type) << t.Index;

	struct SPlaced
	{
		const char* Name;
		int Index;
		st::SPoint Position;
		bool Enabled;
	};
	std::vector<SPlaced> placed = {{st::kContactObjectName, st::kContactTemplate.Index, st::kContactPosition, true},
								   {st::kCabObjectName, st::kCabIndex, st::kCabPosition, true}};
	for (const st::SPlacedObject& o : st::kCheckpoints)
		placed.push_back({o.Name, st::kCheckpointTemplate.Index, o.Position, false});
	for (const SPlaced& p : placed)
	{
		SCOPED_TRACE(p.Name);
		LevelObject* object = manager->findObjectByName(p.Name);
		ASSERT_NE(object, nullptr);
		EXPECT_EQ(object->getMetatypeByte(), p.Index) << "the template found by the name";
		EXPECT_EQ(object->isEnabled(), p.Enabled);
		expectAt(object->getPosition(), p.Position);
	}

	// Each checkpoint rings a corner junction: the CheckpointRun's targets.
	const st::SRect corners[] = {st::junction(0, 0), st::junction(3, 0), st::junction(3, 3), st::junction(0, 3)};
	for (int i = 0; i < 4; ++i)
	{
		SCOPED_TRACE(st::kCheckpoints[i].Name);
		auto* point = dynamic_cast<ProximityObject*>(manager->findObjectByName(st::kCheckpoints[i].Name));
		ASSERT_NE(point, nullptr);
		EXPECT_EQ(point->getRadius(), st::kCheckpointRadius);
		const st::SPoint& at = st::kCheckpoints[i].Position;
		EXPECT_TRUE(at.X >= corners[i].X0 && at.X <= corners[i].X1 && at.Y >= corners[i].Y0 && at.Y <= corners[i].Y1);
	}

	// The cab waits clear of every other car in the town (the race cars share its lane).
	LevelObject* cab = manager->findObjectByName(st::kCabObjectName);
	ASSERT_NE(cab, nullptr);
	for (int kind = 0; kind < GameObjectManager::kListCount; ++kind)
		for (LevelObject* o = manager->getFirstObject(kind); o != nullptr; o = o->next)
			if (o != cab && o->getName() != nullptr && manager->getMetatypeType(o->getMetatypeByte()) == st::kTypeCar &&
				o->isEnabled())
			{
				const vector3df d = o->getPosition() - cab->getPosition();
				EXPECT_GT(std::hypot(d.X, d.Y), 500.0f) << o->getName() << " stands on the cab";
			}
}

// Opcode 85 hands the camera its target, which makes the record's values offsets in the
// contact's frame: in play the shot stands where the town puts it and looks at his chest. A new
// game whose title is tapped away at once reaches the cut-scene's first tick.
TEST(StagingPackShot, TheOpeningShotFollowingTheContactLooksAtHimFromItsPlace)
{
	using namespace trace_rows;
	TempDir dir;
	ASSERT_TRUE(dir.write("new.txt", "1 new-game\n"));
	ASSERT_TRUE(dir.write("tap.txt", "1042 began 1 160 240\n1045 ended 1 160 240\n"));
	const SProgramRun run = runGameProgram({"--headless", "--virtual-clock", "--data", samplePackDataDir(), "--documents", "docs",
											"--dev-script", "new.txt", "--dev-start", "menu", "--touch-script", "tap.txt", "--world-trace", "shot.csv",
											"--frames", "1060"},
										   dir.path());
	ASSERT_EQ(run.exitCode, 0) << run.describe();
	const std::vector<SRow> rows = readTrace(dir.file("shot.csv"));
	const int shot = firstTick(rows, "cinematic", "mode", "1", 0);
	ASSERT_NE(shot, -1) << "the cut-scene never begins";
	EXPECT_EQ(valueAt(rows, "camera", "mode", shot), "3") << "the placed camera";
	const auto at = [&](const char* field) { return std::stof(valueAt(rows, "camera", field, shot)); };
	EXPECT_NEAR(at("x"), static_cast<float>(st::kCamIntroView.X), 1.0f);
	EXPECT_NEAR(at("y"), static_cast<float>(st::kCamIntroView.Y), 1.0f);
	EXPECT_NEAR(at("z"), static_cast<float>(st::kCamIntroView.Z), 1.0f);
	EXPECT_NEAR(at("tx"), static_cast<float>(st::kContactPosition.X), 1.0f);
	EXPECT_NEAR(at("ty"), static_cast<float>(st::kContactPosition.Y), 1.0f);
	EXPECT_NEAR(at("tz"), static_cast<float>(st::kChestHeight), 1.0f);
}

TEST(StagingPackScripts, ScriptTenOpensOnTheCutSceneAndTheStopsHoldTheInput)
{
	using namespace script_bank;
	SBank bank;
	std::string error;
	ASSERT_TRUE(readBank(samplePackBytes(st::kStoryBankFile), EB_STORY, bank, error)) << error;
	ASSERT_GT(bank.Scripts.size(), static_cast<std::size_t>(st::kStoryScriptSideMissionStop));
	const std::vector<SCommand>& script = bank.Scripts[st::kStoryScriptFirstMission].Commands;
	const SField contact = SField::text(st::kContactObjectName);
	const auto line = [&](int text) {
		return SCommand{93,
						{SField::int32(st::kContactRestAnimation), SField::int32(0), contact,
						 SField::int32(st::kContactTalkAnimation), SField::int32(1), SField::int32(text),
						 SField::int32(st::kContactLineDisplayMs)}};
	};
	const std::vector<SCommand> cutScene = {
		{88, {SField::flag(1)}},
		{85, {SField::text(st::kCamIntro.Name), contact, SField::int32(0)}},
		{126, {SField::int32(st::kPropPhone), contact}},
		line(st::kContactLineTexts[0]),
		line(st::kContactLineTexts[1]),
		{126, {SField::int32(-1), contact}},
		{89, {}},
		{91, {SField::int32(st::kIntroFadeOutMs)}},
		{84, {SField::int32(0)}},
		{90, {SField::int32(st::kIntroFadeInMs)}},
	};
	std::size_t start = 0;
	while (start < script.size() && script[start].Opcode != 99)
		++start;
	ASSERT_LT(start + cutScene.size() + 1, script.size()) << "no mission start, or too short";
	EXPECT_EQ(script[start].Fields, std::vector<SField>{SField::int32(0)}) << "mission 0 starts";
	for (std::size_t i = 0; i < cutScene.size(); ++i)
		EXPECT_EQ(script[start + 1 + i], cutScene[i]) << "command " << i << " after the mission start";
	EXPECT_EQ(script[start + 1 + cutScene.size()].Opcode, 94) << "then the checkpoint, as before";
	// Then the first tutorial over play: its body and title of the ch1 texts.
	ASSERT_LT(start + cutScene.size() + 2, script.size());
	EXPECT_EQ(script[start + 2 + cutScene.size()],
		(SCommand{165, {SField::int32(st::kFirstTutorialBody), SField::int32(st::kFirstTutorialTitle)}}));

	EXPECT_EQ(bank.Scripts[st::kStoryScriptSideMissionStop].Commands, (std::vector<SCommand>{{87, {SField::flag(1)}}}));
	EXPECT_EQ(bank.Scripts[st::kStoryScriptSideMissionDepart].Commands, (std::vector<SCommand>{{87, {SField::flag(0)}}}));
}

//! The frames of a WAV's "data" chunk, -1 when there is none; mono 8-bit keeps one byte a frame.
std::int64_t wavFrames(const std::string& bytes, int& bits)
{
	const auto word = [&](std::size_t at) {
		std::uint32_t v = 0;
		for (int k = 3; k >= 0; --k)
			v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(k)]);
		return v;
	};
	bits = 0;
	for (std::size_t at = 12; at + 8 <= bytes.size(); at += 8 + word(at + 4) + (word(at + 4) & 1))
	{
		if (bytes.compare(at, 4, "fmt ") == 0 && at + 24 <= bytes.size())
			bits = static_cast<unsigned char>(bytes[at + 22]) | static_cast<unsigned char>(bytes[at + 23]) << 8;
		if (bytes.compare(at, 4, "data") == 0 && bits > 0)
			return word(at + 4) / static_cast<std::uint32_t>(bits / 8);
	}
	return -1;
}

TEST(StagingPackSounds, EachLineOfTheContactHasItsVoiceAtItsLength)
{
	// "./dialogSounds.array": the text ids, then their sound ids, each list after its count.
	const std::string table = samplePackBytes(st::kDialogSoundsFile);
	ASSERT_EQ(table.size(), 24u);
	std::int32_t words[6];
	std::memcpy(words, table.data(), sizeof(words));
	EXPECT_EQ(words[0], 2);
	EXPECT_EQ(words[3], 2);
	FileManager resources(samplePackPath(st::kResourceTableFile).c_str());
	for (int line = 0; line < 2; ++line)
	{
		const st::SSound& voice = st::kContactVoices[line];
		SCOPED_TRACE(voice.Name);
		EXPECT_EQ(words[1 + line], st::kContactLineTexts[line]);
		ASSERT_EQ(words[4 + line], voice.Id);
		ASSERT_NE(resources.getName(voice.Id), nullptr);
		EXPECT_STREQ(resources.getName(voice.Id), voice.Name);
		int bits = 0;
		EXPECT_EQ(wavFrames(samplePackBytes(voice.Name), bits), static_cast<std::int64_t>(st::kSoundRate) * voice.Ms / 1000);
		EXPECT_EQ(bits, 16);
		// The voice ends within the line's display time, which the line's length then keeps.
		EXPECT_LT(voice.Ms + 150, static_cast<std::uint32_t>(st::kContactLineDisplayMs));
	}
	EXPECT_EQ(st::kContactVoices[0].Ms, 1200u);
	EXPECT_EQ(st::kContactVoices[1].Ms, 800u);
	for (const st::SSound& sound : st::kSideMissionSounds)
		EXPECT_STREQ(resources.getName(sound.Id), sound.Name) << "audible, not the filler";
}

TEST(StagingPackSave, TheChaptersEndSaveHasBothMissionsDoneAndThePlayerBesideTheCab)
{
	const std::string file = std::string(samplePackDataDir()) + "/samples/chapter1-done/Kestrane2.sav";
	const std::string summary = readSaveSummary(file);
	for (const char* part : {"\"CASH\": 1500", "\"MMSK\": {\"0\": \"0x21\"}", "[0, 7]", "[45, 2]", "\"ACHI\": [0, 1]",
							 "\"MINT\": [[1, 1]]", "\"ENDX\": -1}"})
		EXPECT_NE(summary.find(part), std::string::npos) << part << " in " << summary;
	EXPECT_EQ(summary.find("RUSC"), std::string::npos) << "no script running: " << summary;
	// The player stands on the walkway beside the cab, 300 north of its lane.
	const std::string fields = shellOutput(std::string("python3 ") + KESTRANE_SOURCE_DIR + "/tests/game/persistence/read_save.py " + file);
	EXPECT_NE(fields.find("\"tag\": \"PPOS\", \"at\": 40, \"x\": 56500.0, \"y\": 17200.0, \"z\": 0.0"), std::string::npos)
		<< fields;
}
} // namespace stagingpacktest
