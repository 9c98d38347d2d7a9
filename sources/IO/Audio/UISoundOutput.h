#ifndef IO_AUDIO_UISOUNDOUTPUT_H
#define IO_AUDIO_UISOUNDOUTPUT_H

//! Where the menus and the side missions send their interface sounds. The game's output is the
//! sound manager (nothing plays without one); tests install one that records what they hear.
class IUISoundOutput
{
public:
	virtual ~IUISoundOutput() = default;
	//! Fire and forget, listener-relative.
	virtual void play(int id) = 0;
	//! A managed, uninterruptible play on one of the sound's slots (a volume preview).
	virtual void preview(int id) = 0;

	//! The output in use: the installed one, else the sound manager's.
	static IUISoundOutput& get();
	//! Installs an output; null goes back to the sound manager.
	static void install(IUISoundOutput* output);
};

#endif
