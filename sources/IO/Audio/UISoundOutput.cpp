/*
 * Hands interface sounds to the installed output or, while none is installed, to a stateless
 * object that forwards them to the sound manager.
 */
#include "IO/Audio/UISoundOutput.h"

#include "IO/Audio/SoundManager.h"

namespace uisoundoutput
{
class CManagerUISoundOutput : public IUISoundOutput
{
public:
	void play(int id) override
	{
		// Peeking never creates the manager, so a sound asked for before it exists is dropped.
		if (SoundManager* sounds = SoundManager::peekInstance())
			sounds->play(id);
	}
	void preview(int id) override
	{
		if (SoundManager* sounds = SoundManager::peekInstance())
			sounds->playSound(id, nullptr, false, 1.0f, 0, false, 1.0f, nullptr);
	}
};

CManagerUISoundOutput managerOutput;
IUISoundOutput* installed = nullptr;
} // namespace uisoundoutput

IUISoundOutput& IUISoundOutput::get()
{
	return uisoundoutput::installed != nullptr ? *uisoundoutput::installed : uisoundoutput::managerOutput;
}

void IUISoundOutput::install(IUISoundOutput* output)
{
	uisoundoutput::installed = output;
}
