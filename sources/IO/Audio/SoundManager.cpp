/*
 * Plays the game's sounds by id and runs the radio and the device's own music. An id maps to an
 * index into two parallel arrays: a record with the loaded data, and a row of kSlots emitters for
 * overlapping instances. playSound takes a slot from that row; Update later returns finished
 * emitters to a pool and moves the radio on to its next song. The bits in flags decide what many
 * calls do, and loadSounds has to run before slots can be used.
 */
#include "IO/Audio/SoundManager.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <new>
#include <sched.h>
#include <string>
#include <vector>

#include "Core/AppGlobals.h"
#include "IO/Audio/ISoundObserver.h"
#include "IO/Audio/SoundEmitter.h"
#include "memory/TrackedAllocator.h"
#include "Utils/Res/FileManager.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "aurix/decoder/DecoderInterface.h"
#include "aurix/engine/EmitterObj.h"
#include "aurix/ios/AurixIphone.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Randomizer.h"

SoundManager* SoundManager::sInstance = nullptr;
int SoundManager::sExclusiveCount = 0;
ISoundObserver* SoundManager::sObserver = nullptr;

namespace
{
constexpr const char* kSourceTag = "sources/IO/Audio/SoundManager";
constexpr std::uint32_t kMusicFlag = 0x400000u;
constexpr std::uint32_t kCinematicFlag = 0x800000u;
constexpr std::uint32_t kMusicMask = 1u << SoundManager::ESG_MUSIC;
constexpr std::uint32_t kEffectsMask = 1u << SoundManager::ESG_EFFECTS;
constexpr std::uint32_t kCinematicMask = 1u << SoundManager::ESG_CINEMATIC;
constexpr std::uint32_t kInterfaceMask = 1u << SoundManager::ESG_INTERFACE;
constexpr float kDefaultGain = 0.8f;
constexpr int kPausedStopSound = 12;
constexpr float kRadioFadeMs = 500.0f;
// One deck of radio picks: 0 draws from a station's list B, 1 draws an advertisement and 2 draws
// from list A, so a full deck holds three, one and two of them.
const std::int32_t kKinds[] = {0, 0, 0, 1, 2, 2};
constexpr const char* kNoPlaylist = "KESTRANE_NONE";
constexpr const char* kAllSongs = "KESTRANE_ALL_SONGS";
// Compared with the loop index in loadSounds, so these are positions counted from base and not
// sound ids.
const int kBankSounds[] = {207, 208, 242, 243, 244, 245, 258, 259};

// Written by the engine thread, read by the main thread's update.
std::atomic<bool> gDeviceMusicNoticePending{false};
std::atomic<int> gDeviceMusicState{-1};

aurix::AurixIphone* engine()
{
	return aurix::AurixIphone::getInstance();
}

float clampVolume(float v)
{
	return std::clamp(v, 0.0f, 1.0f);
}

// A sound file that is not there gets the missing-data line (once); one that is there and still
// does not load is damaged, said on every try.
void reportUnloadable(const char* name, const char* kind, int id)
{
	const std::string reader = std::string(kind) + " " + std::to_string(id);
	if (!lumora::io::CMissingDataFile::report(name, reader.c_str()))
		lumora::os::Printer::logf(lumora::ELL_WARNING, "SoundManager: %s \"%s\" cannot be loaded", reader.c_str(), name);
}
} // namespace

void* SoundManager::operator new(std::size_t size)
{
	void* block = MemAlloc(static_cast<std::uint32_t>(size), kSourceTag, __LINE__, EMK_OBJECT);
	if (!block)
		MemOutOfMemory(size);
	return block;
}

void SoundManager::operator delete(void* block)
{
	MemFree(block, EMK_OBJECT);
}

SoundManager* SoundManager::getInstance()
{
	if (!sInstance)
		sInstance = new SoundManager();
	return sInstance;
}

void SoundManager::destroyInstance()
{
	delete sInstance;
	sInstance = nullptr;
	// The mode goes with the manager: a new one starts outside it.
	sExclusiveCount = 0;
}

SoundManager::SoundManager()
{
	gDeviceMusicState = aurix::AurixIphone::GetDeviceMusicState();
	FileManager* table = FileManager::getInstance();
	count = table ? table->listPrefix("", nullptr) : 0;
	slots = new SoundEmitter*[count > 0 ? count * kSlots : 1]();
	records = new SoundRecord[count > 0 ? count : 1];
	if (count > 0)
	{
		int* indexes = new int[count];
		table->listPrefix("", indexes);
		// The rest of the code takes the listed entries as one unbroken run from here: index = id
		// - base, and back with index + base.
		base = indexes[0];
		delete[] indexes;
	}
	else
		lumora::os::Printer::log("SoundManager: the resource table lists no sounds", lumora::ELL_WARNING);
}

SoundManager::~SoundManager()
{
	// Order matters: stopping the sounds needs the engine and the slots, and deleted emitters
	// still drop engine handles, so the engine is destroyed last.
	unloadSounds();
	delete[] slots;
	delete[] records;
	for (int i = 0; i < poolTop; ++i)
		delete pool[i];
	poolTop = 0;
	if (sInstance == this)
		sInstance = nullptr;
	aurix::AurixIphone::DestroyInstance();
}

int SoundManager::indexOf(int id) const
{
	// With base 40 and count 100, id 40 gives 0, id 139 gives 99, and ids 39 and 140 give -1.
	const int index = id - base;
	return index >= 0 && index < count ? index : -1;
}

const char* SoundManager::nameOfIndex(int index) const
{
	FileManager* table = FileManager::getInstance();
	return table ? table->getName(index + base) : nullptr;
}

const SoundManager::SoundRecord* SoundManager::getRecord(int id) const
{
	const int index = indexOf(id);
	return index >= 0 ? &records[index] : nullptr;
}

SoundEmitter* SoundManager::getSlot(int id, int slot) const
{
	const int index = indexOf(id);
	// A slot number is no lasting identity: after the slot is reused, the same number reaches the
	// newer sound.
	if (index < 0 || slot < 0 || slot >= kSlots || !isLoaded())
		return nullptr;
	return slots[index * kSlots + slot];
}

int SoundManager::groupOfName(const char* name)
{
	if (!name)
		return ESG_EFFECTS;
	// The tests look anywhere in the name and the first match wins: "cin_m_intro" is music because
	// it holds "m_", while "sfx_arm_hit" also holds "m_" but falls through to effects.
	if (std::strstr(name, "m_") && !std::strstr(name, "sfx_"))
		return ESG_MUSIC;
	if (std::strstr(name, "cin_"))
		return ESG_CINEMATIC;
	if (std::strstr(name, "int_"))
		return ESG_INTERFACE;
	return ESG_EFFECTS;
}

// With preload the handle is stored in the record and later calls share it; otherwise a sound that
// is not ready is loaded for this caller alone. The index is not checked, so callers pass one that
// is in range.
aurix::DataHandle SoundManager::getDataHandle(int index, bool preload)
{
	SoundRecord& record = records[index];
	const char* name = nameOfIndex(index);
	const int group = groupOfName(name);
	// Set on each call, so a record has its group flag before an emitter is bound to the sound;
	// beginExclusive finds the music by it.
	record.flags = group == ESG_MUSIC ? kMusicFlag : (group == ESG_CINEMATIC ? kCinematicFlag : 0);
	aurix::AurixIphone* e = engine();
	if (!e || !name)
		return aurix::DataHandle();
	if (preload && !record.ready)
	{
		record.data = aurix::AurixEngine::LoadFileData(name, aurix::EDT_WAV, group);
		if (e->IsDataReady(record.data))
			record.ready = true;
		else
			reportUnloadable(name, "sound", index + base);
	}
	if (record.ready)
		return record.data;
	aurix::DataHandle data = aurix::AurixEngine::LoadFileData(name, aurix::EDT_WAV, group);
	if (data.IsEmpty())
		reportUnloadable(name, "sound", index + base);
	return data;
}

void SoundManager::loadSounds()
{
	if (isLoaded())
		return;
	flags |= ESMF_LOADED;
	if (aurix::AurixIphone* e = engine())
	{
		e->SetGlobalParameterInt(aurix::EGP_DISTANCE_MODEL, aurix::EDM_LINEAR_CLAMPED);
		e->SetGlobalParameterFloat(aurix::EGP_DOPPLER_FACTOR, 1.1f);
		e->SetDeviceMusicCallback(&SoundManager::onDeviceMusicState);
		e->SetUserMusicGroupMask(kMusicMask);
		e->SetDeviceRepeatMode(3);
		e->GetPlaylistCount();
		e->SetBank(1, -1000, 10, aurix::EBM_REPLACE_LOWER_EQUAL);
	}
	aurix::DataHandle firstEffect;
	std::vector<aurix::DataHandle> effects;
	for (int i = 0; i < count; ++i)
	{
		const char* name = nameOfIndex(i);
		// Names with neither of these marks are not preloaded; their data is loaded when they are
		// played.
		if (name && (std::strstr(name, "sfx_") || std::strstr(name, "vfx_")))
		{
			aurix::DataHandle data = getDataHandle(i, true);
			if (records[i].ready)
				effects.push_back(data);
			if (std::find(std::begin(kBankSounds), std::end(kBankSounds), i) != std::end(kBankSounds))
			{
				if (aurix::AurixIphone* e = engine())
					e->SetDataBank(data, 1);
			}
			else if (firstEffect.IsEmpty() && records[i].ready)
				firstEffect = data;
		}
		for (int s = 0; s < kSlots; ++s)
			slots[i * kSlots + s] = nullptr;
	}
	reserveEmitters(firstEffect);
	// The effects' readers opened now: a play in the town then opens no file. Each costs an
	// open file and a few small blocks for the level's life.
	int keeping = 0;
	int each = 0;
	keptReaders(static_cast<int>(effects.size()), keeping, each);
	if (aurix::AurixIphone* e = engine(); e && keeping > 0)
		e->KeepReaders(effects.data(), keeping, each);
}

void SoundManager::keptReaders(int effectCount, int& effects, int& each)
{
	// If the limits were 3 readers per effect and 100 in all, 30 effects would get 3 each (90), 40
	// would need 120 and so get 1 each, and of 150 only the first 100 would get one.
	each = effectCount * kReadersPerEffect <= kMostKeptReaders ? kReadersPerEffect : 1;
	effects = std::clamp(effectCount, 0, kMostKeptReaders / each);
}

void SoundManager::reserveEmitters(const aurix::DataHandle& effect)
{
	while (poolTop < kReservedSlotEmitters)
		pool[poolTop++] = new SoundEmitter();
	aurix::AurixIphone* e = engine();
	if (!e || effect.IsEmpty())
		return;
	// The engine lends a kept emitter to any sound of its format: the effects are mostly of one.
	aurix::EmitterHandle made[kReservedEmitters];
	for (aurix::EmitterHandle& emitter : made)
		emitter = e->CreateEmitter(effect, 0, 0);
}

void SoundManager::unloadSounds()
{
	if (!isLoaded())
		return;
	// stopAll does nothing once ESMF_LOADED is gone, so the flag is cleared last.
	stopAll();
	// The slot emitters go with the slots; forgetting them would leak them.
	for (int i = 0; i < count * kSlots; ++i)
	{
		delete slots[i];
		slots[i] = nullptr;
	}
	delete musicStream;
	musicStream = nullptr;
	flags &= ~ESMF_LOADED;
}

// Plays without a slot: the emitter handle lives only in this call, so the caller gets nothing to
// stop or change the sound with. The observer is told first, even when the id is unknown.
void SoundManager::play(int id, const float* position, bool highPriority, int fadeInMs)
{
	if (sObserver != nullptr)
		sObserver->played(id);
	const int index = indexOf(id);
	aurix::AurixIphone* e = engine();
	if (index < 0 || !e)
		return;
	aurix::DataHandle data = getDataHandle(index, false);
	aurix::EmitterHandle emitter = e->CreateEmitter(data, highPriority ? 1 : 0, 0);
	e->SetEmitterParameterFloat(emitter, aurix::EEP_MAX_DISTANCE, 4500.0f);
	e->SetEmitterParameterFloat(emitter, aurix::EEP_REFERENCE_DISTANCE, 100.0f);
	e->SetEmitterParameterFloat(emitter, aurix::EEP_ROLLOFF, 1.0f);
	if (position)
	{
		e->SetEmitterParameterInt(emitter, aurix::EEP_RELATIVE, 0);
		e->SetEmitterPosition(emitter, position[0], position[1], position[2]);
	}
	else
	{
		e->SetEmitterParameterInt(emitter, aurix::EEP_RELATIVE, 1);
		e->SetEmitterPosition(emitter, 0.0f, 0.0f, 0.0f);
	}
	e->Play(emitter, false, fadeInMs / 1000.0f);
}

// Returns the slot for later per-slot calls, or -1 when sounds are off, nothing is loaded, the id
// is unknown or all its slots hold uninterruptible sounds. A null position leaves the emitter
// listener-relative, as Bind made it.
int SoundManager::playSound(int id, const float* position, bool loop, float volume, int fadeInMs,
	bool interruptible, float pitch, DoneCallback onDone)
{
	if (sObserver != nullptr)
		sObserver->playedOnSlot(id, loop);
	if (!useSounds)
		return -1;
	// Update sets busy while it walks the slots, and this waits for it to end. On the thread that
	// runs Update the wait could not end, so radioStep clears busy around its call, and a done
	// callback must not call playSound.
	while (busy)
		sched_yield();
	const int index = indexOf(id);
	if (!isLoaded() || index < 0)
		return -1;
	const int slot = acquireSlot(index);
	if (slot < 0)
		return -1;
	SoundEmitter* emitter = slots[index * kSlots + slot];
	emitter->interruptible = interruptible;
	if (position)
		emitter->SetPosition(position);
	emitter->SetPitch(pitch);
	emitter->onDone = onDone;
	emitter->Play(loop, volume, (float)fadeInMs);
	// A sound of a paused group waits with the others until resumeAll resumes the groups.
	const std::uint32_t pausedMask = kMusicMask | kEffectsMask | kCinematicMask;
	// Interface sounds are not in the mask and play on during a pause. The engine is called
	// directly, so the emitter's own state stays ESES_PLAYING.
	if ((flags & ESMF_PAUSED) && !playWhilePaused && (pausedMask & (1u << groupOfName(nameOfIndex(index)))))
		if (aurix::AurixIphone* e = engine())
			e->Pause(emitter->emitterHandle, 0.0f);
	return slot;
}

int SoundManager::acquireSlot(int index)
{
	SoundRecord& record = records[index];
	SoundEmitter** sound = &slots[index * kSlots];
	int chosen = -1;
	// Walks the row from the slot after the last one used: with four slots and lastSlot 2 it tries
	// 3, 0, 1, 2, taking one that is empty or interruptible. A full round without success ends on
	// 2 again, so lastSlot still names the latest sound.
	for (int tries = 0; tries < kSlots && chosen < 0; ++tries)
	{
		record.lastSlot = (record.lastSlot + 1) % kSlots;
		if (!sound[record.lastSlot] || sound[record.lastSlot]->interruptible)
			chosen = record.lastSlot;
	}
	if (chosen < 0)
		return -1;
	SoundEmitter*& emitter = sound[chosen];
	if (emitter)
	{
		// The older instance ends at once and the same object starts the new one on a fresh
		// engine emitter, so a new play replaces the old one instead of only ending it.
		emitter->Reset();
	}
	else if (poolTop > 0)
		emitter = pool[--poolTop];
	else
		emitter = new SoundEmitter();
	emitter->Bind(getDataHandle(index, false), nameOfIndex(index));
	return chosen;
}

void SoundManager::playExclusive(int id, bool loop)
{
	if (sObserver != nullptr)
		sObserver->playedExclusive(id);
	// Has to come first: it sets music already in the slots to volume 0, and a music sound started
	// before it would be silenced too.
	beginExclusive();
	playSound(id, nullptr, loop, 1.0f, 0, true, 1.0f, &SoundManager::onExclusiveSoundDone);
}

void SoundManager::onExclusiveSoundDone()
{
	if (sExclusiveCount > 0)
		if (sInstance)
			sInstance->endExclusive();
}

// The stream is kept outside the slots, so stopSound and the volume calls by id do not reach it.
// resourceIndex is used on the resource table as it is, without base.
void SoundManager::playMusicStream(int resourceIndex, bool loop)
{
	if (!useSounds || !isLoaded())
		return;
	FileManager* table = FileManager::getInstance();
	const char* name = table ? table->getName(resourceIndex) : nullptr;
	if (!name)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "SoundManager: no music stream at resource %d", resourceIndex);
		return;
	}
	// A held stream is replaced, not leaked.
	if (musicStream)
	{
		musicStream->Reset();
		delete musicStream;
		musicStream = nullptr;
	}
	aurix::DataHandle data = aurix::AurixEngine::LoadFileData(name, aurix::EDT_WAV, ESG_MUSIC);
	if (data.IsEmpty())
		reportUnloadable(name, "music stream", resourceIndex);
	musicStream = new SoundEmitter();
	musicStream->Bind(data, name);
	musicStreamResource = resourceIndex;
	musicStream->Play(loop, 1.0f, 0.0f);
}

void SoundManager::stopMusicStream()
{
	if (isLoaded() && musicStream)
		musicStream->Stop(0.0f);
}

void SoundManager::stopSound(int id, int slot, float fadeMs)
{
	if (sObserver != nullptr)
		sObserver->stopped(id, slot, fadeMs);
	// A negative slot means the whole row. The slots are not freed here: Update does that when it
	// finds the emitters finished.
	if (slot < 0)
	{
		for (int s = 0; s < kSlots; ++s)
			if (SoundEmitter* e = getSlot(id, s))
				e->Stop(fadeMs);
		return;
	}
	if (SoundEmitter* e = getSlot(id, slot))
		e->Stop(fadeMs);
}

void SoundManager::setSoundVolume(int id, int slot, float volume)
{
	if (SoundEmitter* e = getSlot(id, slot))
		e->SetVolume(volume);
}

void SoundManager::setSoundPitch(int id, int slot, float pitch)
{
	if (SoundEmitter* e = getSlot(id, slot))
		e->SetPitch(pitch);
}

void SoundManager::setSoundVelocity(int id, int slot, const float* velocity)
{
	if (SoundEmitter* e = getSlot(id, slot))
		e->SetVelocity(velocity);
}

void SoundManager::setSoundPosition(int id, int slot, const float* position)
{
	if (SoundEmitter* e = getSlot(id, slot))
		e->SetPosition(position);
}

bool SoundManager::isSoundSlotPlaying(int id, int slot)
{
	SoundEmitter* e = getSlot(id, slot);
	if (!e)
		return false;
	// GetState can run the done callback, so this query may have effects, such as ending the
	// exclusive mode. A sound that is fading out counts as not playing.
	const int state = e->GetState();
	return state == SoundEmitter::ESES_PLAYING || state == SoundEmitter::ESES_PAUSED;
}

bool SoundManager::isSoundPlaying(int id)
{
	for (int s = 0; s < kSlots; ++s)
		if (isSoundSlotPlaying(id, s))
			return true;
	return false;
}

void SoundManager::setMusicVolume(float v)
{
	if (aurix::AurixIphone* e = engine())
		e->SetGroupGain(kMusicMask, clampVolume(v), 0.0f);
}

void SoundManager::setSfxVolume(float v)
{
	if (aurix::AurixIphone* e = engine())
		e->SetGroupGain(kEffectsMask, clampVolume(v), 0.0f);
}

void SoundManager::setEffectsVolume(float v)
{
	if (aurix::AurixIphone* e = engine())
	{
		e->SetGroupGain(kEffectsMask, clampVolume(v), 0.0f);
		e->SetGroupGain(kInterfaceMask, clampVolume(v), 0.0f);
	}
}

void SoundManager::setCinematicVolume(float v)
{
	if (aurix::AurixIphone* e = engine())
		e->SetGroupGain(kCinematicMask, clampVolume(v), 0.0f);
}

void SoundManager::resetVolumes()
{
	if (aurix::AurixIphone* e = engine())
		for (std::uint32_t mask : {kMusicMask, kEffectsMask, kInterfaceMask, kCinematicMask})
			e->SetGroupGain(mask, kDefaultGain, 0.0f);
}

float SoundManager::getMusicVolume()
{
	aurix::AurixIphone* e = engine();
	return e ? e->GetGroupGain(ESG_MUSIC) : 0.0f;
}

float SoundManager::getSfxVolume()
{
	aurix::AurixIphone* e = engine();
	return e ? e->GetGroupGain(ESG_EFFECTS) : 0.0f;
}

float SoundManager::getEffectsVolume()
{
	return getSfxVolume();
}

float SoundManager::getCinematicVolume()
{
	aurix::AurixIphone* e = engine();
	return e ? e->GetGroupGain(ESG_CINEMATIC) : 0.0f;
}

bool SoundManager::isSilencedWhenExclusive(int i)
{
	// Both ends are included and the numbers are indexes, not ids: 1697 and 1699 match, while 1698
	// lies between two ranges and does not.
	struct Range { int first, last; };
	static const Range kRanges[] = {{115, 115}, {282, 282}, {288, 288}, {299, 299}, {1641, 1652}, {1693, 1697},
		{1699, 1719}, {1721, 1722}, {1725, 1727}, {1729, 1729}, {1731, 1733}};
	for (const Range& r : kRanges)
		if (i >= r.first && i <= r.last)
			return true;
	return false;
}

void SoundManager::setSlotVolumes(int index, float volume)
{
	for (int s = 0; s < kSlots; ++s)
		if (SoundEmitter* e = slots[index * kSlots + s])
			e->SetVolume(volume);
}

void SoundManager::beginExclusive()
{
	// Calls nest, and only the first one silences. Volumes go to 0 and no emitter is stopped, so
	// music runs on unheard until endExclusive.
	++sExclusiveCount;
	if (flags & ESMF_EXCLUSIVE)
		return;
	flags |= ESMF_EXCLUSIVE;
	if (isLoaded())
		for (int i = 0; i < count; ++i)
			if ((records[i].flags & kMusicFlag) || isSilencedWhenExclusive(i))
				setSlotVolumes(i, 0.0f);
	if ((flags & ESMF_RADIO_ON) && (flags & ESMF_USER_MUSIC))
	{
		if (aurix::AurixIphone* e = engine())
			e->PauseDeviceMusic();
		// The mark keeps handleDeviceMusicState from answering this pause with a skip to the next
		// item.
		flags |= ESMF_DEVICE_MUSIC_HELD;
	}
}

void SoundManager::endExclusive()
{
	if (!(flags & ESMF_EXCLUSIVE))
		return;
	// Holds the count before the decrement. After two begins the first end sees 2 and leaves, and
	// the second sees 1 and restores the sound.
	const int before = sExclusiveCount--;
	if (sExclusiveCount < 0)
		sExclusiveCount = 0;
	if (before != 1)
		return;
	flags &= ~ESMF_EXCLUSIVE;
	const int radioIndex = indexOf(radioSong);
	if (isLoaded())
		for (int i = 0; i < count; ++i)
		{
			if (records[i].flags & kMusicFlag)
			{
				if (i != radioIndex)
				{
					setSlotVolumes(i, 1.0f);
					continue;
				}
				// Only the latest instance of the radio song is dealt with. If the radio was
				// switched off in the meantime the song is stopped, since full volume would make
				// it heard again.
				const int last = records[i].lastSlot;
				SoundEmitter* e = last >= 0 ? slots[i * kSlots + last] : nullptr;
				if (!e)
					continue;
				if (!(flags & ESMF_RADIO_ON))
					e->Stop(0.0f);
				else
					e->SetVolume(1.0f);
			}
			else if (isSilencedWhenExclusive(i))
				setSlotVolumes(i, 1.0f);
		}
	if ((flags & ESMF_RADIO_ON) && (flags & ESMF_USER_MUSIC))
	{
		if (aurix::AurixIphone* e = engine())
			e->PlayDeviceMusic();
		flags &= ~ESMF_DEVICE_MUSIC_HELD;
	}
}

void SoundManager::pauseAll()
{
	if (!isLoaded())
		return;
	flags |= ESMF_PAUSED;
	// The constant is an index and stopSound expects an id, so base is added.
	stopSound(kPausedStopSound + base, -1, 0.0f);
	aurix::AurixIphone* e = engine();
	if (e)
		e->PauseGroups(kMusicMask | kEffectsMask | kCinematicMask, 0.0f);
	if ((flags & ESMF_RADIO_ON) && (flags & ESMF_USER_MUSIC))
	{
		if (e)
			e->PauseDeviceMusic();
		flags |= ESMF_DEVICE_MUSIC_HELD;
	}
}

void SoundManager::resumeAll()
{
	if (!isLoaded())
		return;
	flags &= ~ESMF_PAUSED;
	aurix::AurixIphone* e = engine();
	if (e)
		e->ResumeGroups(kMusicMask | kEffectsMask | kCinematicMask, 0.0f);
	// Three cases with the radio on: user music stops the radio song and plays from the device; a
	// hold left from user music that has since been turned off restarts the radio; otherwise
	// ResumeGroups has already dealt with the song.
	if (flags & ESMF_RADIO_ON)
	{
		if (flags & ESMF_USER_MUSIC)
		{
			stopSound(radioSong, -1, 0.0f);
			if (e)
				e->PlayDeviceMusic();
		}
		else if (flags & ESMF_DEVICE_MUSIC_HELD)
		{
			// startRadio returns at once while this flag is set; the -1 keeps the current station.
			flags &= ~ESMF_RADIO_ON;
			startRadio(-1);
		}
	}
	flags &= ~ESMF_DEVICE_MUSIC_HELD;
}

void SoundManager::stopAll()
{
	if (!isLoaded())
		return;
	if (musicStream)
		musicStream->Stop(0.0f);
	for (int i = 0; i < count * kSlots; ++i)
		if (slots[i])
			slots[i]->Stop(0.0f);
	// With the radio flag left on, a later Update could find the song ended and start another.
	flags &= ~(ESMF_RADIO_ON | ESMF_PAUSED);
	if (aurix::AurixIphone* e = engine())
		e->StopDeviceMusic();
	flags &= ~ESMF_DEVICE_MUSIC_HELD;
}

void SoundManager::setListener(const float* position, const float* forward, const float* up)
{
	aurix::AurixIphone* e = engine();
	if (!e || !position || !forward || !up)
		return;
	e->SetListenerPosition(position[0], position[1], position[2]);
	e->SetListenerOrientation(forward[0], forward[1], forward[2], up[0], up[1], up[2]);
}

void SoundManager::onDeviceMusicState(int code)
{
	// Called by the engine thread, so it only stores. The code is written before the notice, so an
	// update that sees the notice reads this code or a newer one.
	gDeviceMusicState = code;
	gDeviceMusicNoticePending = true;
}

void SoundManager::handleDeviceMusicState()
{
	// The volumes menu shows the device playlist; it refreshes itself when it is next drawn.
	const int code = gDeviceMusicState.load();
	if ((code == 1 || code == 2) && (flags & ESMF_USER_MUSIC) && (flags & ESMF_RADIO_ON) &&
		!(flags & (ESMF_PAUSED | ESMF_DEVICE_MUSIC_HELD)))
		if (aurix::AurixIphone* e = engine())
			e->SkipToNextItem();
}

void SoundManager::recycle(SoundEmitter* emitter)
{
	if (poolTop >= kPoolSize)
	{
		delete emitter;
		return;
	}
	emitter->Reset();
	pool[poolTop++] = emitter;
}

void SoundManager::Update(double dtMs)
{
	if (gStopCountdown != 0 || !isLoaded())
		return;
	if (gDeviceMusicNoticePending.exchange(false))
		handleDeviceMusicState();
	busy = true;
	if (musicStream)
	{
		const int state = musicStream->GetState();
		if (state == SoundEmitter::ESES_PAUSED)
			musicStream->Resume();
		else if (state == SoundEmitter::ESES_FINISHED)
		{
			delete musicStream;
			musicStream = nullptr;
		}
		else
			musicStream->Update((float)dtMs);
	}
	// radioStep may change radioSong to an index the loop has not reached yet; the flag stops the
	// new song from being handled again in the same pass.
	bool songStarted = false;
	for (int i = 0; i < count; ++i)
	{
		if (radioStep(i, songStarted))
			continue;
		for (int s = 0; s < kSlots; ++s)
		{
			SoundEmitter*& e = slots[i * kSlots + s];
			if (e && e->GetState() == SoundEmitter::ESES_FINISHED)
			{
				recycle(e);
				e = nullptr;
			}
		}
	}
	busy = false;
}

// Looks after the row of the current radio song. If the song is gone or finished it starts the
// next one, and if it is paused it resumes it; a song that plays or is stopping is left alone.
bool SoundManager::radioStep(int index, bool& songStarted)
{
	if (!(flags & ESMF_RADIO_ON) || (flags & (ESMF_PAUSED | ESMF_USER_MUSIC)) || songStarted ||
		index != indexOf(radioSong))
		return false;
	const int last = records[index].lastSlot;
	SoundEmitter* e = last >= 0 ? slots[index * kSlots + last] : nullptr;
	const int state = e ? e->GetState() : SoundEmitter::ESES_FINISHED;
	if (e && state != SoundEmitter::ESES_FINISHED && state != SoundEmitter::ESES_PAUSED)
		return false;
	// No new song starts in the exclusive mode; once it ends, a later update finds the song gone
	// and picks another.
	if (flags & ESMF_EXCLUSIVE)
		return false;
	if (state == SoundEmitter::ESES_PAUSED)
	{
		for (int s = 0; s < kSlots; ++s)
			if (SoundEmitter* paused = slots[index * kSlots + s])
				if (paused->state == SoundEmitter::ESES_PAUSED)
					paused->Resume();
		return true;
	}
	radioSong = pickRadioSong(radioStation);
	// playSound waits for busy to clear, and here the waiting thread is the one that set it.
	busy = false;
	playSound(radioSong, nullptr, false, 1.0f, 0, true, 1.0f, nullptr);
	busy = true;
	songStarted = true;
	return true;
}

int SoundManager::pickRadioSong(int station)
{
	// A random entry is taken out of the deck. From {0,0,0,1,2,2} a rand() of 7 gives 7 % 6 = 1, a
	// kind 0, and leaves {0,0,1,2,2}; then 13 % 5 = 3 is a kind 2 and leaves {0,0,1,2}.
	if (kindsLeft == 0)
	{
		std::copy(std::begin(kKinds), std::end(kKinds), kindDeck);
		kindsLeft = kKindDeckSize;
	}
	int b = lumora::os::Randomizer::rand() % kindsLeft;
	int kind = kindDeck[b];
	if (kind == 2)
	{
		if (!lastKind2)
			lastKind2 = true;
		else
		{
			// No two picks in a row from the first list, where the deck allows it.
			if (kindsLeft == 1)
			{
				// A lone 2 has no neighbour to change to, so it is given up and a draw is made
				// from a full deck.
				std::copy(std::begin(kKinds), std::end(kKinds), kindDeck);
				kindsLeft = kKindDeckSize;
				b = lumora::os::Randomizer::rand() % kindsLeft;
				kind = kindDeck[b];
			}
			if (kind == 2)
			{
				// Moves to the next entry, wrapping at the end: with {0,0,1,2} and b at 3 it goes
				// to 0 and takes a kind 0. That entry is the one removed below, so the 2 stays in
				// the deck.
				b = b + 1 < kindsLeft ? b + 1 : 0;
				kind = kindDeck[b];
			}
			lastKind2 = false;
		}
	}
	for (int i = b; i + 1 < kindsLeft; ++i)
		kindDeck[i] = kindDeck[i + 1];
	--kindsLeft;
	if (kind == 1)
		return radio.pickAd();
	if (kind == 2)
		return radio.pickFromListA(station);
	return radio.pickFromListB(station);
}

void SoundManager::stopRadioSong(float fadeMs)
{
	const int index = indexOf(radioSong);
	if (index < 0)
		return;
	stopSound(radioSong, records[index].lastSlot, fadeMs);
}

void SoundManager::startRadio(int station)
{
	if (flags & (ESMF_RADIO_ON | ESMF_EXCLUSIVE))
		return;
	if (flags & ESMF_USER_MUSIC)
	{
		if (aurix::AurixIphone* e = engine())
			e->PlayDeviceMusic();
		flags &= ~ESMF_DEVICE_MUSIC_HELD;
	}
	else
	{
		if (station != -1)
			radioStation = station;
		radioSong = pickRadioSong(radioStation);
		playSound(radioSong, nullptr, false, 1.0f, (int)kRadioFadeMs, true, 1.0f, nullptr);
	}
	flags |= ESMF_RADIO_ON;
}

void SoundManager::stopRadio()
{
	if (!(flags & ESMF_RADIO_ON))
		return;
	if (flags & ESMF_USER_MUSIC)
	{
		if (aurix::AurixIphone* e = engine())
			e->PauseDeviceMusic();
		flags |= ESMF_DEVICE_MUSIC_HELD;
	}
	else if (isLoaded())
		stopRadioSong(kRadioFadeMs);
	flags &= ~ESMF_RADIO_ON;
}

void SoundManager::selectRadioStation(int station)
{
	if (!(flags & ESMF_RADIO_ON))
		return;
	if (flags & ESMF_USER_MUSIC)
	{
		if (aurix::AurixIphone* e = engine())
			e->SkipToNextItem();
		return;
	}
	if (isLoaded())
	{
		// Finds the old song through radioSong, so it comes before the new value. The tuning sound
		// then stands in as the current song, and when it ends radioStep draws the first song of
		// the new station.
		stopRadioSong(0.0f);
		radioSong = kTuningSound;
		playSound(kTuningSound, nullptr, false, 1.0f, (int)kRadioFadeMs, true, 1.0f, nullptr);
	}
	radioStation = station;
}

void SoundManager::nextRadioStation()
{
	if (!(flags & ESMF_RADIO_ON))
		return;
	if (flags & ESMF_USER_MUSIC)
	{
		if (aurix::AurixIphone* e = engine())
			e->SkipToNextItem();
		return;
	}
	const int stations = radio.getStationCount();
	// Wraps around: of 5 stations, 4 is followed by 0. An empty list also gives 0.
	selectRadioStation(radioStation + 1 < stations ? radioStation + 1 : 0);
}

void SoundManager::previousRadioStation()
{
	if (!(flags & ESMF_RADIO_ON))
		return;
	if (flags & ESMF_USER_MUSIC)
	{
		if (aurix::AurixIphone* e = engine())
			e->SkipToPreviousItem();
		return;
	}
	const int stations = radio.getStationCount();
	selectRadioStation(radioStation > 0 ? radioStation - 1 : (stations > 0 ? stations - 1 : 0));
}

void SoundManager::setUserPlaylist(int index)
{
	// The values match findPlaylist: 0 and up is a playlist, -1 is all songs, and anything lower
	// is none. PlayDeviceMusic is left to calls such as startRadio and resumeAll.
	if (index < -1)
	{
		clearUserPlaylist();
		return;
	}
	flags |= ESMF_USER_MUSIC;
	userPlaylist = index;
	if (aurix::AurixIphone* e = engine())
		e->SelectPlaylist(index);
}

void SoundManager::clearUserPlaylist()
{
	userPlaylist = -2;
	// ESMF_DEVICE_MUSIC_HELD is left as it is; resumeAll uses it to see that the radio has to be
	// restarted.
	flags &= ~ESMF_USER_MUSIC;
}

int SoundManager::findPlaylist(const char* name)
{
	if (!name)
		return -2;
	if (std::strcmp(name, kNoPlaylist) == 0)
		return -2;
	if (std::strcmp(name, kAllSongs) == 0)
		return -1;
	const int playlists = getPlaylistCount();
	char candidate[kPlaylistNameSize];
	for (int i = 0; i < playlists; ++i)
	{
		getPlaylistName(i, candidate);
		// getPlaylistName cuts names to kPlaylistNameSize - 1 characters, so only that many are
		// compared; a longer name can still match, and of several equal ones the first is
		// returned.
		if (std::strncmp(candidate, name, kPlaylistNameSize - 1) == 0)
			return i;
	}
	return -2;
}

int SoundManager::getPlaylistCount()
{
	aurix::AurixIphone* e = engine();
	return e ? e->GetPlaylistCount() : 0;
}

void SoundManager::getPlaylistName(int index, char* buffer)
{
	if (!buffer)
		return;
	const char* text = index == -1 ? kAllSongs : kNoPlaylist;
	// Declared outside the branch because text points into it until the copy below.
	aurix::AurixString name;
	if (index >= 0)
	{
		if (aurix::AurixIphone* e = engine())
			name = e->GetPlaylistName(index);
		text = name.c_str();
	}
	std::strncpy(buffer, text, kPlaylistNameSize - 1);
	buffer[kPlaylistNameSize - 1] = 0;
}

bool SoundManager::hasUserMusic()
{
	aurix::AurixIphone* e = engine();
	return e && e->HasDeviceMusic();
}

void SoundManager::enableUserMusicIfAvailable()
{
	if (hasUserMusic())
		flags |= ESMF_USER_MUSIC;
}

bool SoundManager::carIsSlotPlaying(int id, int slot)
{
	return slot >= 0 && getInstance()->isSoundSlotPlaying(id, slot);
}

// The percentage is scaled by the effects gain: 50 with a gain of 0.8 gives 50 * 0.01 * 0.8 = 0.4.
// The sound is interruptible, so a later play of the same id may take its slot.
int SoundManager::carPlay(int id, bool loop, float volumePercent, float pitch)
{
	SoundManager* sounds = getInstance();
	return sounds->playSound(id, nullptr, loop, volumePercent * 0.01f * sounds->getSfxVolume(), 0, true, pitch, nullptr);
}

void SoundManager::carStopSlot(int id, int slot)
{
	// Accepts the -1 of a refused carPlay and does nothing.
	if (slot < 0)
		return;
	if (SoundEmitter* e = getInstance()->getSlot(id, slot))
	{
		e->SetVolume(0.0f);
		e->Stop(0.0f);
	}
}

void SoundManager::carSetPitch(int id, int slot, float pitch)
{
	if (slot >= 0)
		getInstance()->setSoundPitch(id, slot, pitch);
}

void SoundManager::carSetVolume(int id, int slot, float volumePercent)
{
	if (slot < 0)
		return;
	// The gain is read at the time of the call, so a changed effects volume enters this factor
	// only with the next call.
	SoundManager* sounds = getInstance();
	sounds->setSoundVolume(id, slot, volumePercent * 0.01f * sounds->getSfxVolume());
}
