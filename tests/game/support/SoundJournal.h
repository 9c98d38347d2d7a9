#ifndef TESTS_GAME_SUPPORT_SOUNDJOURNAL_H
#define TESTS_GAME_SUPPORT_SOUNDJOURNAL_H

#include <functional>
#include <string>
#include <utility>

#include "IO/Audio/ISoundObserver.h"
#include "IO/Audio/SoundManager.h"

//! For its lifetime, writes what the sound manager is asked to play and stop through the writer a
//! test gives (into the journal it keeps, in order with whatever else it writes there): "SoundManager::play 93",
//! "SoundManager::playSound 40 loop" (with " under the music flag" while the music flag is up),
//! "SoundManager::playExclusive 14", "SoundManager::stopSound 16 -1 500".
class SoundJournal : public ISoundObserver
{
public:
	explicit SoundJournal(std::function<void(const std::string&)> writer) : writer(std::move(writer))
	{
		SoundManager::setObserver(this);
	}
	~SoundJournal() override { SoundManager::setObserver(nullptr); }
	SoundJournal(const SoundJournal&) = delete;
	SoundJournal& operator=(const SoundJournal&) = delete;

	void played(int id) override { write("SoundManager::play", std::to_string(id)); }
	void playedOnSlot(int id, bool loop) override
	{
		const SoundManager* sounds = SoundManager::peekInstance();
		const bool music = sounds != nullptr && sounds->musicPlayback != 0;
		write("SoundManager::playSound", std::to_string(id) + (loop ? " loop" : " once") + (music ? " under the music flag" : ""));
	}
	void playedExclusive(int id) override { write("SoundManager::playExclusive", std::to_string(id)); }
	void stopped(int id, int slot, float fadeMs) override
	{
		write("SoundManager::stopSound", std::to_string(id) + " " + std::to_string(slot) + " " + std::to_string(static_cast<int>(fadeMs)));
	}

private:
	void write(const char* call, const std::string& arguments) { writer(std::string(call) + " " + arguments); }

	std::function<void(const std::string&)> writer;
};

#endif
