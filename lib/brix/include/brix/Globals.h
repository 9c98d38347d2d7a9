#ifndef BRIX_GLOBALS_H
#define BRIX_GLOBALS_H

#include "brix/Mutex.h"
#include "brix/Thread.h"
#include "brix/TouchRing.h"

namespace brix
{

class App;
class Fs;

//! The framework's record of the process: the main thread, the application, the folders and the
//! globals mutex. Made by the process entry before the application loop starts.
class GlobalsBase
{
public:
	GlobalsBase();
	virtual ~GlobalsBase();

	GlobalsBase(const GlobalsBase&) = delete;
	GlobalsBase& operator=(const GlobalsBase&) = delete;

	Thread mainThread;      // stands for the calling (main) thread
	App* app = nullptr;     // set by the App constructor
	Fs* fs = nullptr;       // the application's folders, set by the App constructor
	int word = 0;
	Mutex globalsMutex;
};

//! This platform's part: the touch ring the view writes and the input manager reads.
class SpecificGlobals : public GlobalsBase
{
public:
	Mutex touchMutex;
	TouchRing touchRing;
};

class Globals : public SpecificGlobals
{
};

//! The process's globals, or null before CreateGlobals.
extern Globals* gGlobals;
inline Globals* GetGlobals() { return gGlobals; }

//! Makes the globals when there are none; answers them.
Globals* CreateGlobals();
//! Destroys the globals (tests; the game never does).
void DestroyGlobals();

} // namespace brix

#endif
