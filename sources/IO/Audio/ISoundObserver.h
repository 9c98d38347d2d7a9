#ifndef IO_AUDIO_ISOUNDOBSERVER_H
#define IO_AUDIO_ISOUNDOBSERVER_H

//! Hears the plays and stops the game asks the sound manager for, as they are asked: a run
//! without a sound device or files asks the same (developer traces, checks of what the game plays).
class ISoundObserver
{
public:
	virtual ~ISoundObserver() = default;
	//! A fire-and-forget sound.
	virtual void played(int id) = 0;
	//! A managed play on one of the sound's slots.
	virtual void playedOnSlot(int id, bool loop) = 0;
	//! A sound that plays alone (its managed play follows).
	virtual void playedExclusive(int id) = 0;
	//! A stop of one slot, or of all four (slot -1), with its fade.
	virtual void stopped(int id, int slot, float fadeMs) = 0;
};

#endif
