/*
 * Runs the phone variant of the audio engine against fakes of the platform's audio session and
 * music player, and checks ducking, interruptions, playlists and library notices. Most tests build
 * a rig that resets the two shared fakes, creates the singleton engine with manual updates and
 * tears it down again. A test then acts on a fake or on the facade and looks at the core object,
 * the fakes' records and the codes sent to the music callback. Fades, music codes and delayed
 * recovery advance only when the rig steps its clock and runs an update, so the order of ticks
 * matters.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "audio/HostAudioPullSink.h"
#include "aurix/AurixTestSupport.h"
#include "aurix/driver/HostOutputUnit.h"
#include "aurix/engine/EmitterObj.h"
#include "aurix/engine/EngineTestRig.h"
#include "aurix/ios/AurixIphone.h"
#include "aurix/stream/StreamMemoryBuffer.h"
#include "brix/Clock.h"
#include "music/HostAudioSession.h"
#include "music/HostMusicPlayer.h"

using namespace aurix;

namespace
{

// The callback is a plain function with no context argument, so the codes go to a global; the
// rig's constructor empties it for each test.
std::vector<int> gMusicCodes;
void recordMusicCode(int code) { gMusicCodes.push_back(code); }

// Bit 1 stands for group index 1, the index that the gain calls take.
constexpr std::uint32_t kMusicMask = 1u << 1;

// The phone engine with manual updates on a stepped clock, over the session and player fakes.
struct PhoneRig
{
	brix::ManualClock clock{1000};
	host::HostAudioPullSink sink;
	// Keeps a pointer to the sink and so is declared after it. The rig's destructor body destroys
	// the engine before these members go.
	HostOutputUnit unit{&sink};
	AurixIphone* facade = nullptr;
	AurixIphoneInternal* core = nullptr;
	host::HostAudioSession& session = host::HostAudioSession::Get();
	host::HostMusicPlayer& player = host::HostMusicPlayer::Get();

	explicit PhoneRig(bool playerPresent = true)
	{
		// The fakes are shared by the whole process and are put in a known state before the engine
		// exists, because the engine may look at them while it is being set up.
		session.reset();
		player.reset();
		player.setPresent(playerPresent);
		gMusicCodes.clear();
		facade = AurixIphone::getInstance();
		facade->SetOutputUnit(&unit);
		facade->SetManualUpdate(true);
		facade->Initialize();
		// Fetched after the facade has been created and initialised; the tests use it to see state
		// that the facade does not show.
		core = AurixIphone::GetIphoneInternal();
		facade->SetUserMusicGroupMask(kMusicMask);
		facade->SetDeviceMusicCallback(&recordMusicCode);
	}
	~PhoneRig()
	{
		AurixIphone::DestroyInstance();
		player.reset();
		session.reset();
	}

	void tick(double seconds = 0.033)
	{
		// The clock moves before the update, so the update sees the new time: 0.033 becomes 33000
		// microseconds. A tick of 0.0 runs an update with no time passing.
		clock.AdvanceMicroseconds((std::uint64_t)(seconds * 1e6));
		AurixEngine::Tick(facade, nullptr);
	}
	//! Ticks of `seconds` until `done` holds; the time it took, or -1 after `limit` seconds.
	template <typename Condition>
	double tickUntil(Condition done, double seconds = 0.033, double limit = 5.0)
	{
		// Counting starts at one step because the condition is first checked after a tick; a
		// condition met on the third tick of 0.033 returns 0.099.
		for (double t = seconds; t <= limit; t += seconds)
		{
			tick(seconds);
			if (done())
				return t;
		}
		return -1.0;
	}
	// The effective gain includes the running fade, so it shows ducking while it is still under
	// way.
	float musicGain() { return core->GetEffectiveGroupGain(1); }
};

} // namespace

TEST(AurixIphone, TheFirstAccessorMakesAnAmbientActiveSession)
{
	PhoneRig rig;
	ASSERT_NE(rig.core, nullptr);
	EXPECT_TRUE(rig.session.isInitialised());
	EXPECT_TRUE(rig.session.isActive());
	EXPECT_EQ(rig.session.category(), host::fourCharCode("ambi"));
	EXPECT_EQ(AurixIphone::getInstance(), rig.facade);
	EXPECT_EQ(AurixIphone::GetDeviceMusicState(), 3); // the playback query has no answer here
}

TEST(AurixIphone, DeviceMusicStateIsUnknownBeforeTheDeviceMusicObjectExists)
{
	// No rig is used here, so the session is reset by hand. The engine is created but not
	// initialised, which is why the state is still unknown.
	host::HostAudioSession::Get().reset();
	AurixIphone::getInstance();
	EXPECT_EQ(AurixIphone::GetDeviceMusicState(), -1);
	AurixIphone::DestroyInstance();
	EXPECT_EQ(AurixIphone::GetDeviceMusicState(), -1);
	EXPECT_EQ(AurixIphone::peekInstance(), nullptr);
}

TEST(AurixIphone, DeviceMusicDucksTheMusicGroupAndGivesItBack)
{
	PhoneRig rig;
	rig.facade->SetGroupGain(kMusicMask, 0.7f, 0.0f);
	rig.tick();
	EXPECT_NEAR(rig.musicGain(), 0.7f, 1e-4);

	rig.player.play(); // the user starts the device's music
	// An update with no time passing notices the change and starts the fade at its zero point, so
	// the times below count exactly from there.
	rig.tick(0.0);
	EXPECT_EQ(gMusicCodes, std::vector<int>{0});
	EXPECT_TRUE(rig.core->IsDucked());
	rig.tick(0.25);
	// The fade takes half a second: after 0.25 s half of 0.7 is left, and after 0.51 s nothing.
	EXPECT_NEAR(rig.musicGain(), 0.35f, 0.01f);
	rig.tick(0.26);
	EXPECT_NEAR(rig.musicGain(), 0.0f, 1e-4);
	EXPECT_NEAR(rig.core->GetEffectiveGroupGain(2), 1.0f, 1e-4); // other groups untouched

	rig.player.stop();
	rig.tick(0.0);
	EXPECT_EQ(gMusicCodes, (std::vector<int>{0, 2}));
	EXPECT_FALSE(rig.core->IsDucked());
	// The way back takes just as long, so 0.51 s is enough to reach the full gain again.
	rig.tick(0.51);
	EXPECT_NEAR(rig.musicGain(), 0.7f, 1e-4);
}

TEST(AurixIphone, AMusicGainSetWhileDuckedPausesTheDeviceAndIsKept)
{
	PhoneRig rig;
	rig.facade->SetGroupGain(kMusicMask, 0.7f, 0.0f);
	rig.player.play();
	// One long step both notices the music and completes the fade.
	rig.tick(0.6);
	ASSERT_TRUE(rig.core->IsDucked());

	// The new gain replaces the saved 0.7 and pauses the device's music, but it is not applied to
	// the group yet.
	rig.facade->SetGroupGain(kMusicMask, 0.5f, 0.0f);
	EXPECT_EQ(rig.player.calls().back(), "pause");
	EXPECT_FLOAT_EQ(rig.core->GetSavedGroupGain(1), 0.5f);
	EXPECT_FLOAT_EQ(rig.facade->GetGroupGain(1), 0.0f); // still silent
	// The pause's playback notice ends the ducking; the kept gain comes back.
	rig.tick(0.6);
	EXPECT_EQ(gMusicCodes, (std::vector<int>{0, 2}));
	EXPECT_NEAR(rig.musicGain(), 0.5f, 1e-4);
}

TEST(AurixIphone, AnInterruptionHoldsTheEngineUntilItEnds)
{
	PhoneRig rig;
	rig.session.deliverInterruptionOnThread(1);
	EXPECT_FALSE(rig.session.isActive());
	EXPECT_TRUE(rig.core->IsInterrupted());
	// The player starts while the engine is held, so its change has to wait for the first update
	// after the interruption.
	rig.player.play();
	rig.tick(1.0);
	EXPECT_TRUE(gMusicCodes.empty()); // the update does no work meanwhile

	// This has to come before the end: an end that arrives while the application is inactive does
	// not reactivate the session at once.
	rig.facade->ResumeOutput(); // the application is active again
	rig.session.deliverInterruptionOnThread(0);
	EXPECT_TRUE(rig.session.isActive());
	EXPECT_FALSE(rig.core->IsInterrupted());
	rig.tick();
	EXPECT_EQ(gMusicCodes, std::vector<int>{0});
}

TEST(AurixIphone, NestedInterruptionsReactivateAtTheLastEnd)
{
	PhoneRig rig;
	rig.session.deliverInterruption(1);
	rig.session.deliverInterruption(1);
	// The second begin only raises the count; the session was already inactive.
	EXPECT_EQ(rig.session.deactivations(), 1);
	rig.facade->ResumeOutput();
	rig.session.deliverInterruption(0);
	EXPECT_FALSE(rig.session.isActive());
	EXPECT_EQ(rig.core->GetInterruptionCount(), 1);
	rig.session.deliverInterruption(0);
	EXPECT_TRUE(rig.session.isActive());
	// The first activation came from creating the engine, the second from the last end.
	EXPECT_EQ(rig.session.activations(), 2);
	EXPECT_EQ(rig.core->GetInterruptionCount(), 0);
}

TEST(AurixIphone, AnEndBeforeTheApplicationIsActiveRecoversAboutOneAndAHalfSecondsLater)
{
	struct Case
	{
		const char* name;
		int begins, ends;
	};
	const Case cases[] = {
		{"one interruption", 1, 1},
		{"two nested, both ended early", 2, 2}, // the counts cancel out; only the update can recover
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		PhoneRig rig;
		for (int i = 0; i < c.begins; ++i)
			rig.session.deliverInterruption(1);
		for (int i = 0; i < c.ends; ++i)
			rig.session.deliverInterruption(0);
		// ResumeOutput is not called in this test, so the ends alone leave the session inactive.
		EXPECT_FALSE(rig.session.isActive());
		// The update recovers the session by itself. With steps of 0.033 a wait of 1.5 s is seen
		// at the 46th tick, at 1.518 s. A recovery that never comes returns -1 and fails the lower
		// bound.
		double t = rig.tickUntil([&] { return rig.session.isActive(); });
		EXPECT_GT(t, 1.4);
		EXPECT_LT(t, 1.7);
		EXPECT_FALSE(rig.core->IsInterrupted());
	}
}

TEST(AurixIphone, TheEndOfAnInterruptionStopsOneShotSounds)
{
	PhoneRig rig;
	// One second of sound, far more than the single short tick below, so the one-shot sound cannot
	// have ended by itself.
	std::string wav = aurixtest::sineWav(22050, 22050, 440.0);
	MemoryStreamDesc desc;
	desc.data = wav.data();
	desc.size = (std::int32_t)wav.size();
	DataHandle data = rig.facade->CreateData(EST_MEMORY, &desc, EDT_WAV, nullptr, 2);
	EmitterHandle once = rig.facade->CreateEmitter(data, 0, 0);
	EmitterHandle looping = rig.facade->CreateEmitter(data, 0, 0);
	rig.facade->Play(once, false, 0.0f);
	rig.facade->Play(looping, true, 0.0f);
	rig.tick();
	ASSERT_EQ(rig.facade->GetEmitterState(once), EES_PLAYING);

	rig.session.deliverInterruption(1);
	rig.facade->ResumeOutput();
	rig.session.deliverInterruption(0);
	EXPECT_TRUE(rig.facade->IsDone(once));
	EXPECT_FALSE(rig.facade->IsDone(looping));
}

TEST(AurixIphone, PlaylistsComeFromTheLibraryOnceCounted)
{
	PhoneRig rig;
	rig.player.setLibrary({"a.wav", "b.wav", "c.wav"}, {{"Road", {"a.wav"}}, {"Chill", {"b.wav", "c.wav"}}});
	EXPECT_TRUE(rig.facade->HasDeviceMusic());
	EXPECT_EQ(rig.facade->GetPlaylistName(0), ""); // not loaded yet
	// Index -1 means the whole library, but nothing is queued before the collection has been
	// loaded.
	rig.facade->SelectPlaylist(-1);
	EXPECT_TRUE(rig.player.queue().empty());

	// Counting is what loads the collection; asking for a name does not.
	EXPECT_EQ(rig.facade->GetPlaylistCount(), 2);
	EXPECT_EQ(rig.facade->GetPlaylistName(1), "Chill");
	EXPECT_EQ(rig.facade->GetPlaylistName(-1), "");
	EXPECT_EQ(rig.facade->GetPlaylistName(2), "");
	// One past the last playlist is ignored and leaves the queue as it was.
	rig.facade->SelectPlaylist(2);
	EXPECT_TRUE(rig.player.queue().empty());
	rig.facade->SelectPlaylist(-1);
	EXPECT_EQ(rig.player.queue().size(), 3u);
	rig.facade->SelectPlaylist(1);
	EXPECT_EQ(rig.player.queue(), (std::vector<std::string>{"b.wav", "c.wav"}));

	// Mode 3 is accepted and 4 is out of range, so the second call leaves 3 in place.
	rig.facade->SetDeviceRepeatMode(3);
	rig.facade->SetDeviceRepeatMode(4);
	EXPECT_EQ(rig.player.repeatMode(), 3);

	rig.facade->SuspendOutput(); // the cached collection goes while inactive
	EXPECT_EQ(rig.facade->GetPlaylistName(1), "");
	rig.facade->ResumeOutput();
	EXPECT_EQ(rig.facade->GetPlaylistCount(), 2);
}

TEST(AurixIphone, AfterALibrarySyncTheNoticesStillArrive)
{
	PhoneRig rig;
	rig.player.setLibrary({}, {{"Old", {}}});
	EXPECT_EQ(rig.facade->GetPlaylistCount(), 1);
	// Taken after the first load, so the equal count later shows that the sync neither lost nor
	// doubled an observer.
	const int observers = rig.player.observerCount();

	rig.player.setLibrary({}, {{"New", {}}, {"Newer", {}}});
	rig.player.postLibraryChanged();
	EXPECT_EQ(rig.player.calls().back(), "stop");
	EXPECT_EQ(rig.player.observerCount(), observers);
	// Two instead of the cached one: the notice made the engine drop its old collection.
	EXPECT_EQ(rig.facade->GetPlaylistCount(), 2);

	// These notices reach the core directly, without a tick. An interrupted player counts as not
	// playing.
	rig.player.setPlaybackState(host::EHPS_PLAYING);
	EXPECT_TRUE(rig.core->IsDeviceMusicPlaying());
	rig.player.setPlaybackState(host::EHPS_INTERRUPTED);
	EXPECT_FALSE(rig.core->IsDeviceMusicPlaying());
}

TEST(AurixIphone, WithoutThePlatformPlayerDeviceMusicDoesNothing)
{
	// The player is marked absent before the engine is created, so the engine registers no
	// observers and passes no calls on.
	PhoneRig rig(false);
	EXPECT_FALSE(rig.facade->HasDeviceMusic());
	rig.facade->PlayDeviceMusic();
	rig.facade->SkipToNextItem();
	rig.facade->SetDeviceRepeatMode(1);
	EXPECT_EQ(rig.facade->GetPlaylistCount(), 0);
	EXPECT_TRUE(rig.player.calls().empty());
	EXPECT_EQ(rig.player.observerCount(), 0);
}

TEST(AurixIphone, AFolderIsTheLibraryAndItsSubfoldersThePlaylists)
{
	std::filesystem::path root = std::filesystem::temp_directory_path() / "aurix_music_library";
	std::filesystem::remove_all(root);
	std::filesystem::create_directories(root / "Drive");
	// Each temporary stream closes at the end of its statement, so the files are complete before
	// the folder is loaded.
	std::ofstream(root / "one.wav") << "x";
	std::ofstream(root / "notes.txt") << "x";
	std::ofstream(root / "Drive" / "two.ogg") << "x";
	host::HostMusicPlayer& player = host::HostMusicPlayer::Get();
	player.reset();
	ASSERT_TRUE(player.loadFolder(root.string()));
	EXPECT_EQ(player.playlistNames(), std::vector<std::string>{"Drive"});
	player.queueAllSongs();
	// The text file is no song, and the song in the subfolder is not part of this queue, which
	// leaves "one.wav".
	ASSERT_EQ(player.queue().size(), 1u);
	EXPECT_NE(player.queue()[0].find("one.wav"), std::string::npos);
	// A failed load does not keep the old library: its playlists are gone as well.
	EXPECT_FALSE(player.loadFolder((root / "missing").string()));
	EXPECT_TRUE(player.playlistNames().empty());
	player.reset();
	std::filesystem::remove_all(root);
}
