// The layered engine sound over a recording operation table: every call with its values, the
// sounds that play and their slots kept as the sound manager would.
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "IO/Audio/CarSounds.h"
#include "fixtures/LogCapture.h"

namespace carsoundstest
{
//! One call into the table.
struct SCall
{
	// One of "play", "stop", "pitch" or "volume", the names count() compares with.
	std::string op;
	int soundId;
	int slot;
	// The volume for "play" and "volume", the pitch for "pitch", 0 for "stop". The pitch given to
	// play is kept in SPlaying alone.
	float value;
};

//! What is playing, by slot; the last volume and pitch of each.
struct SPlaying
{
	int soundId;
	bool loop;
	float volume;
	float pitch;
};

struct SRecorder
{
	std::vector<SCall> calls;
	std::map<int, SPlaying> playing;
	// Slots are handed out in rising order and not reused, so a sound started again shows up under
	// a new slot.
	int nextSlot = 0;
	// Stays true once a call has named a slot below 0, which is what a failed play answers; the
	// tests read it at their end.
	bool negativeSlotSeen = false;
};

// The operation table takes plain functions, which carry no object, so they reach the recorder of
// the running test through this pointer. It must be set before the table is installed.
SRecorder* gRecorder = nullptr;

// Both must match: a slot that plays another sound answers false.
bool isPlaying(int id, int slot)
{
	gRecorder->negativeSlotSeen |= slot < 0;
	auto it = gRecorder->playing.find(slot);
	return it != gRecorder->playing.end() && it->second.soundId == id;
}
int play(int id, bool loop, float volume, float pitch)
{
	const int slot = gRecorder->nextSlot++;
	gRecorder->calls.push_back({"play", id, slot, volume});
	gRecorder->playing[slot] = {id, loop, volume, pitch};
	return slot;
}
// Erases by slot alone; the id goes into the call record without being compared with the sound in
// the slot.
void stop(int id, int slot)
{
	gRecorder->negativeSlotSeen |= slot < 0;
	gRecorder->calls.push_back({"stop", id, slot, 0.0f});
	gRecorder->playing.erase(slot);
}
void setPitch(int id, int slot, float pitch)
{
	gRecorder->negativeSlotSeen |= slot < 0;
	gRecorder->calls.push_back({"pitch", id, slot, pitch});
	// Indexing adds a zeroed entry when the slot is not playing, so a pitch or volume set after a
	// stop would leave a sound 0 in the map.
	gRecorder->playing[slot].pitch = pitch;
}
void setVolume(int id, int slot, float volume)
{
	gRecorder->negativeSlotSeen |= slot < 0;
	gRecorder->calls.push_back({"volume", id, slot, volume});
	gRecorder->playing[slot].volume = volume;
}

class CarSoundsModel : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// The operations are static and outlive a test, so whatever an earlier one installed is
		// dropped before this table goes in.
		CarSounds::shutdown();
		gRecorder = &recorder;
		CarSoundOps table;
		table.isPlaying = isPlaying;
		table.play = play;
		table.stop = stop;
		table.setPitch = setPitch;
		table.setVolume = setVolume;
		CarSounds::setOps(table);
	}
	void TearDown() override
	{
		// The table goes back to its defaults before the pointer is cleared, because the recording
		// functions dereference gRecorder.
		CarSounds::shutdown();
		gRecorder = nullptr;
	}

	//! The playing entry of a sound id; null when it does not play.
	const SPlaying* playingSound(int id) const
	{
		// Goes through the slots in rising order, so the oldest of several plays of one id is
		// found. The pointer holds until that entry is erased, which is why the tests ask again
		// after an update.
		for (const auto& [slot, entry] : recorder.playing)
			if (entry.soundId == id)
				return &entry;
		return nullptr;
	}
	int count(const char* op) const
	{
		int n = 0;
		for (const SCall& call : recorder.calls)
			n += call.op == op;
		return n;
	}

	SRecorder recorder;
};

//! The on-load layers of the layer rows: five layers, 100 % set volume, recorded at their middles.
CarSoundsDesc fiveLayers()
{
	CarSoundsDesc desc;
	desc.maxRpm = 9000;
	desc.initialThrottle = 1;
	// Neighbours overlap, and the overlap is where they cross-fade: layer 0 ends at 2800 and layer
	// 1 starts at 2000, so 2400 is halfway between them.
	const std::int32_t starts[] = {0, 2000, 3500, 5900, 8700};
	const std::int32_t ends[] = {2800, 4800, 7000, 8750, 9000};
	desc.onLoad.layerCount = 5;
	desc.onLoad.volume = 100.0f;
	for (int i = 0; i < 5; ++i)
	{
		desc.onLoad.soundIds[i] = 100 + i;
		desc.onLoad.startRpm[i] = starts[i];
		desc.onLoad.endRpm[i] = ends[i];
		// Pitch is the rpm divided by this: at 2400, layer 0 gives 2400 / 1000 = 2.4 and layer 1
		// gives 2400 / 2000 = 1.2.
		desc.onLoad.recordedRpm[i] = 1000 * (i + 1);
	}
	return desc;
}

// Command 1 with full volume, so a volume read back comes from the description, the rpm and the
// fade alone. Trigger and speedRpm keep their defaults.
CarSoundsInput input(int rpm, int throttle, int gear = 1)
{
	CarSoundsInput in;
	in.command = 1;
	in.rpm = rpm;
	in.throttle = throttle;
	in.gear = gear;
	in.volume = 1.0f;
	return in;
}

TEST_F(CarSoundsModel, TheCrossFadeTableIsAHalfSineOfFourSteps)
{
	CarSounds sounds;
	sounds.init(fiveLayers());
	// Entry 0 is a rounding remainder near 5e-16 and not an exact 0; the comparison is relative,
	// so a plain 0 would fail here.
	EXPECT_FLOAT_EQ(CarSounds::fadeEntry(0), 9.0f * std::ldexp(1.0f, -54));
	// Entry k is (1 - cos(k * 36 degrees)) / 2, as four steps split the half turn into five parts:
	// k = 1 gives (1 - 0.8090) / 2 = 0.0955.
	const float expected[] = {0.0955f, 0.3455f, 0.6545f, 0.9045f, 1.0f};
	for (int k = 1; k <= 5; ++k)
		EXPECT_NEAR(CarSounds::fadeEntry(k), expected[k - 1], 1e-4f) << k;
	// A count above 10 is held at 10. The setting is static, so 4 is put back for the tests that
	// count five updates to a fade.
	CarSounds::setFadeSteps(99);
	EXPECT_EQ(CarSounds::fadeSteps(), 10);
	CarSounds::setFadeSteps(4);
}

TEST_F(CarSoundsModel, LayersCrossFadeByRpmAndKeepPlayingTwentyRpmPastTheirRange)
{
	CarSounds sounds;
	sounds.init(fiveLayers());
	// Throttle held from the start: the on-load set fades in over five updates, then stands full.
	for (int i = 0; i < 6; ++i)
		sounds.update(input(2400, 1));
	ASSERT_NE(playingSound(100), nullptr);
	ASSERT_NE(playingSound(101), nullptr);
	// The overlap is 800 wide: (2800 - 2400) / 800 = 0.5 for the layer going out and (2400 - 2000)
	// / 800 = 0.5 for the one coming in.
	EXPECT_FLOAT_EQ(playingSound(100)->volume, 50.0f);
	EXPECT_FLOAT_EQ(playingSound(101)->volume, 50.0f);
	EXPECT_FLOAT_EQ(playingSound(100)->pitch, 2.4f);
	EXPECT_FLOAT_EQ(playingSound(101)->pitch, 1.2f);

	sounds.update(input(3000, 1));
	EXPECT_EQ(playingSound(100), nullptr) << "3000 lies more than 20 past layer 0's end";
	ASSERT_NE(playingSound(101), nullptr);
	// 3000 lies past layer 0's end and before layer 2's start at 3500, so layer 1 stands alone at
	// full volume.
	EXPECT_FLOAT_EQ(playingSound(101)->volume, 100.0f);

	// Layer 1 ends at 4800: at 4820 it still holds its slot with volume 0, and one rpm more stops
	// it.
	sounds.update(input(4820, 1));
	ASSERT_NE(playingSound(101), nullptr);
	EXPECT_FLOAT_EQ(playingSound(101)->volume, 0.0f);
	sounds.update(input(4821, 1));
	EXPECT_EQ(playingSound(101), nullptr);
	EXPECT_FALSE(recorder.negativeSlotSeen);
}

TEST_F(CarSoundsModel, RpmIsClampedAndFiltered)
{
	{
		CarSounds sounds;
		sounds.init(fiveLayers());
		sounds.update(input(12000, 1));
		EXPECT_FLOAT_EQ(sounds.getRpm(), 9000.0f);
		sounds.update(input(-50, 1));
		EXPECT_FLOAT_EQ(sounds.getRpm(), 0.0f);
	}
	CarSoundsDesc desc = fiveLayers();
	desc.filterEnabled = 1;
	desc.filterCutoff = 0.1f;
	CarSounds filtered;
	filtered.init(desc);
	filtered.update(input(1000, 1));
	// The filter starts from 0 and moves a fixed share of the remaining distance, here 0.26773:
	// first to 267.73, then by 0.26773 * 732.27 = 196.05 to 463.78.
	EXPECT_NEAR(filtered.getRpm(), 267.73f, 0.01f);
	filtered.update(input(1000, 1));
	EXPECT_NEAR(filtered.getRpm(), 463.78f, 0.01f);
}

TEST_F(CarSoundsModel, TheSetsSwapOverFiveUpdatesAndAChangeMidFadeStartsNoFader)
{
	CarSoundsDesc desc = fiveLayers();
	desc.initialThrottle = 0;
	// Both sets share ranges and volumes and differ in their ids, so an id tells which set is
	// heard: 100 on load, 200 off load.
	desc.offLoad = desc.onLoad;
	for (int i = 0; i < 5; ++i)
		desc.offLoad.soundIds[i] = 200 + i;
	CarSounds sounds;
	sounds.init(desc);
	// The first update with the throttle off fades the off-load set in.
	const float fades[] = {0.0955f, 0.3455f, 0.6545f, 0.9045f, 1.0f};
	for (float expected : fades)
	{
		// At 1000 rpm layer 0 overlaps no other layer, so its volume is 100 times the fade entry
		// and nothing else.
		sounds.update(input(1000, 0));
		ASSERT_NE(playingSound(200), nullptr);
		EXPECT_NEAR(playingSound(200)->volume, 100.0f * expected, 0.01f);
		EXPECT_EQ(playingSound(100), nullptr);
	}
	// The fader turns idle one update after its last step; only then may a change start it.
	sounds.update(input(1000, 0));
	EXPECT_FLOAT_EQ(playingSound(200)->volume, 100.0f);
	// Pressed: the on-load set starts at the first entry; released mid-fade, neither restarts.
	sounds.update(input(1000, 1));
	ASSERT_NE(playingSound(100), nullptr);
	EXPECT_NEAR(playingSound(100)->volume, 9.55f, 0.01f);
	// The set going out takes the complement of the same entry: 100 * (1 - 0.0955) = 90.45.
	EXPECT_NEAR(playingSound(200)->volume, 90.45f, 0.01f);
	sounds.update(input(1000, 0));
	EXPECT_NEAR(playingSound(100)->volume, 9.55f, 0.01f) << "no new fade, no step in a change's update";
	sounds.update(input(1000, 0));
	EXPECT_NEAR(playingSound(100)->volume, 34.55f, 0.01f);
	// The fade out ends with the off-load set's layers stopped.
	for (int i = 0; i < 3; ++i)
		sounds.update(input(1000, 0));
	// The running fade is carried to its end although the throttle is off again: three more steps
	// reach entry 5, where the off-load share is 0.
	EXPECT_EQ(playingSound(200), nullptr);

	// Command 2 stops every slot; a second stops nothing.
	const int stopsBefore = count("stop");
	CarSoundsInput stopAll;
	stopAll.command = 2;
	sounds.update(stopAll);
	EXPECT_GT(count("stop"), stopsBefore);
	EXPECT_TRUE(recorder.playing.empty());
	const int stopsAfter = count("stop");
	sounds.update(stopAll);
	EXPECT_EQ(count("stop"), stopsAfter);
	EXPECT_FALSE(recorder.negativeSlotSeen);
}

TEST_F(CarSoundsModel, TheBandTriggerAndGearSounds)
{
	CarSoundsDesc desc;
	desc.maxRpm = 6000;
	desc.initialThrottle = 0;
	desc.excludedGearA = -1;
	desc.excludedGearB = 1;
	desc.initialGear = 2;
	// Sound 1685 at volume 50, pitch 1 at 4514, full from 4514, starting at 2985 and ending at
	// 5000. The second value, 1, keeps it silent on load.
	desc.band = {1, 1, 1, 1685, 50.0f, 4514, 4514, 2985, 5000};
	desc.trigger = {1, 1705, 80.0f};
	desc.gearSound = {1, 1690, 70.0f};
	CarSounds sounds;
	sounds.init(desc);

	CarSoundsInput in = input(3749, 0, 2);
	in.trigger = 1;
	sounds.update(in);
	ASSERT_NE(playingSound(1685), nullptr);
	// On the rising side: (3749 - 2985) / (4514 - 2985) = 764 / 1529, about 0.4997 of 50.
	EXPECT_NEAR(playingSound(1685)->volume, 24.98f, 0.01f);
	EXPECT_FLOAT_EQ(playingSound(1685)->pitch, 3749.0f / 4514.0f);
	ASSERT_NE(playingSound(1705), nullptr);
	EXPECT_FALSE(playingSound(1705)->loop);
	sounds.update(in);
	// The two plays are the band and the trigger. Gear 2 is the initial gear, so no gear sound is
	// among them.
	EXPECT_EQ(count("play"), 2) << "the trigger plays once while it plays";

	sounds.update(input(4600, 0, 3));
	EXPECT_FLOAT_EQ(playingSound(1685)->volume, 50.0f);
	ASSERT_NE(playingSound(1690), nullptr) << "2 to 3 is a gear change";
	// Emptied so that a 1690 found below could only come from a new play. The changes that follow
	// are 3 to 1 and 1 to -1, and both touch an excluded gear.
	recorder.playing.clear();
	sounds.update(input(4600, 0, 1));
	sounds.update(input(4600, 0, -1));
	EXPECT_EQ(playingSound(1690), nullptr) << "to or from an excluded gear is none";

	sounds.update(input(4600, 1, -1));
	EXPECT_EQ(playingSound(1685), nullptr) << "silent on load";
	for (int rpm : {2985, 5000})
	{
		// 3000 lies inside the band and lets it start, so the next update has to stop it: both
		// bounds lie outside the band.
		sounds.update(input(3000, 0, -1));
		sounds.update(input(rpm, 0, -1));
		EXPECT_EQ(playingSound(1685), nullptr) << rpm;
	}
}

TEST_F(CarSoundsModel, TheSpeedSoundsTakeDefaultRangesAndThresholds)
{
	CarSoundsDesc desc;
	desc.maxRpm = 5000;
	desc.initialThrottle = 1;
	desc.speedSounds.enabled = 1;
	desc.speedSounds.soundA = 300;
	desc.speedSounds.volumeA = 60.0f;
	desc.speedSounds.lowPitchDrop = 0.5f;
	desc.speedSounds.soundB = 301;
	desc.speedSounds.volumeB = 40.0f;
	desc.speedSounds.oneShotCount = 4;
	desc.speedSounds.oneShotIds = {310, 311, 312, 313};
	desc.speedSounds.oneShotVolume = 90.0f;
	CarSounds sounds;
	sounds.init(desc);

	CarSoundsInput in = input(2000, 1, 1);
	in.speedRpm = 1700;
	sounds.update(in);
	ASSERT_NE(playingSound(300), nullptr);
	// 1700 is halfway from 400 to 3000, where (1 - cos(90 degrees)) / 2 = 0.5, and half of 60 is
	// 30.
	EXPECT_NEAR(playingSound(300)->volume, 30.0f, 1e-3f) << "the raised cosine's middle between 400 and 3000";
	in.speedRpm = 1500;
	sounds.update(in);
	EXPECT_FLOAT_EQ(playingSound(300)->pitch, 1.0f) << "pitch 1 at the reference 0.3 x 5000";
	in.speedRpm = 0;
	sounds.update(in);
	// At standstill the whole lowPitchDrop is taken off: 1 - 0.5.
	EXPECT_FLOAT_EQ(playingSound(300)->pitch, 0.5f);
	EXPECT_FLOAT_EQ(playingSound(300)->volume, 0.0f);
	EXPECT_FLOAT_EQ(playingSound(301)->volume, 0.0f);

	// Thresholds 0, 1250, 2500, 3750, 5000: rpm 2000 on a gear change is one-shot 1.
	in.gear = 2;
	sounds.update(in);
	EXPECT_NE(playingSound(311), nullptr);
	EXPECT_EQ(playingSound(310), nullptr);
	EXPECT_EQ(playingSound(312), nullptr);
}

TEST_F(CarSoundsModel, EqualBoundsCountAsFullAndARecordedRpmOfZeroGivesPitchOne)
{
	CarSoundsDesc desc;
	desc.maxRpm = 4000;
	desc.initialThrottle = 1;
	desc.onLoad.layerCount = 2;
	desc.onLoad.volume = 100.0f;
	desc.onLoad.soundIds[0] = 1;
	// The two layers touch at 2000 without overlapping, so a fade across the overlap would divide
	// by a width of 0; the updates run at exactly that rpm.
	desc.onLoad.startRpm[0] = 0;
	desc.onLoad.endRpm[0] = 2000;
	desc.onLoad.recordedRpm[0] = 0;
	desc.onLoad.soundIds[1] = 2;
	desc.onLoad.startRpm[1] = 2000;
	desc.onLoad.endRpm[1] = 4000;
	desc.onLoad.recordedRpm[1] = 2000;
	// The pitch rpm is 0 and the full point equals the start at 1000, so neither may serve as a
	// divisor. The second value, 0, lets the band play on load.
	desc.band = {1, 0, 1, 3, 100.0f, 0, 1000, 1000, 3000};
	LogCapture log;
	CarSounds sounds;
	sounds.init(desc);
	EXPECT_TRUE(log.contains("no recorded rpm"));
	EXPECT_TRUE(log.contains("no pitch rpm"));
	for (int i = 0; i < 6; ++i)
		sounds.update(input(2000, 1));
	ASSERT_NE(playingSound(1), nullptr);
	ASSERT_NE(playingSound(2), nullptr);
	EXPECT_FLOAT_EQ(playingSound(1)->pitch, 1.0f);
	EXPECT_FLOAT_EQ(playingSound(2)->volume, 100.0f) << "the start equal to the previous end";
	EXPECT_FLOAT_EQ(playingSound(1)->volume, 100.0f) << "the end equal to the next start";
	sounds.update(input(2000, 1));
	for (float v : {playingSound(1)->volume, playingSound(2)->volume})
		EXPECT_TRUE(std::isfinite(v));
	EXPECT_FLOAT_EQ(playingSound(3)->volume, 100.0f) << "the band full at its start";
	EXPECT_FLOAT_EQ(playingSound(3)->pitch, 1.0f);
}

TEST_F(CarSoundsModel, BadDescriptionsAreTrimmedWithALogLine)
{
	struct SCase
	{
		// Lambdas without captures convert to this pointer type, so each row can carry its own
		// damage.
		const char* name;
		void (*spoil)(CarSoundsDesc&);
		const char* line;
	};
	const SCase cases[] = {
		{"nine layers", [](CarSoundsDesc& d) { d.onLoad.layerCount = 9; }, "the first 8 are kept"},
		{"negative count", [](CarSoundsDesc& d) { d.onLoad.layerCount = -2; }, "it has none"},
		{"nan volume", [](CarSoundsDesc& d) { d.onLoad.volume = std::nanf(""); }, "counts as 0"},
		{"negative volume", [](CarSoundsDesc& d) { d.onLoad.volume = -5.0f; }, "counts as 0"},
		{"one-shots beyond arrays",
		 [](CarSoundsDesc& d) {
			 d.speedSounds.enabled = 1;
			 d.speedSounds.oneShotCount = 3;
			 d.speedSounds.oneShotIds = {1};
		 },
		 "speed sounds are off"},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// Assigned in place, so gRecorder still points at it, with the slots counting from 0
		// again.
		recorder = {};
		CarSoundsDesc desc = fiveLayers();
		c.spoil(desc);
		LogCapture log;
		CarSounds sounds;
		sounds.init(desc);
		EXPECT_TRUE(log.contains(c.line));
		for (int i = 0; i < 6; ++i)
			sounds.update(input(2400, 1));
		for (const auto& [slot, entry] : recorder.playing)
			EXPECT_TRUE(std::isfinite(entry.volume) && entry.volume >= 0.0f);
		// The name is a char pointer, and the string makes this a comparison of text. fiveLayers()
		// sets no off-load layers, so without on-load layers nothing can play.
		if (std::string(c.name) == "negative count")
		{
			EXPECT_TRUE(recorder.playing.empty());
		}
	}
}

TEST_F(CarSoundsModel, AnUpdateBeforeInitOrASecondInitChangesNothing)
{
	LogCapture log;
	CarSounds sounds;
	sounds.update(input(2400, 1));
	EXPECT_TRUE(recorder.calls.empty());
	EXPECT_TRUE(log.contains("before it was set up"));
	sounds.init(fiveLayers());
	CarSoundsDesc other = fiveLayers();
	other.maxRpm = 100;
	sounds.init(other);
	EXPECT_TRUE(log.contains("second description is ignored"));
	// The value of the first init; the refused description had 100.
	EXPECT_EQ(sounds.getDescription().maxRpm, 9000);
}

TEST(CarSoundsDefaults, WithTheDefaultOperationsEveryPlayAnswersNoSlot)
{
	// No recorder is set in this test, so the default table has to be in place before the first
	// update.
	CarSounds::shutdown();
	CarSounds sounds;
	sounds.init(fiveLayers());
	for (int i = 0; i < 6; ++i)
		sounds.update(input(2400, 1));
	// -1 is the answer for no slot. The six updates above ran on such answers and must get through
	// without a slot to address.
	EXPECT_EQ(CarSounds::ops().play(100, true, 100.0f, 1.0f), -1);
	EXPECT_FALSE(CarSounds::ops().isPlaying(100, 0));
	CarSounds::shutdown();
}
} // namespace carsoundstest
