#ifndef BRIX_THREAD_H
#define BRIX_THREAD_H

#include <atomic>
#include <cstdint>
#include <memory>

namespace brix {

//! A thread of the program. Made with a stack it is a thread not yet started (status 3); Start
//! runs the virtual Run on a new system thread, which registers itself while it runs (at most 16
//! at a time). Made without arguments it stands for the calling thread (status 1, main).
//! Stop and the destructor wait for a started Run to end, so no thread outlives its object; a
//! derived class whose Run uses its own members calls Stop in its own destructor. A thread object
//! is never destroyed from its own Run.
class Thread
{
public:
	enum
	{
		STATUS_STARTING = 0,
		STATUS_RUNNING = 1,
		STATUS_STOPPED = 3
	};

	static const int PRIORITY_NORM = 31;

	class Impl;

	//! Stands for the calling thread: status 1, main, priority read from the system.
	Thread();

	//! A thread not yet started (status 3) that will ask for the given stack size.
	Thread(char* stackBuffer, unsigned stackSize);

	virtual ~Thread();

	Thread(const Thread&) = delete;
	Thread& operator=(const Thread&) = delete;

	//! Creates the system thread; true when it was created. A failed start leaves status 3, so a
	//! later Start may try again.
	bool Start(int priority);

	//! Marks the thread stopped and unregisters it; then waits for a started Run to return
	//! (unless called from that Run). Run should end by itself once the status reads 3.
	void Stop();

	int GetStatus() const { return Status; }
	bool IsMain() const;

	//! Suspends the calling thread for real milliseconds.
	static void Sleep(unsigned milliseconds);

	//! Gives up the processor.
	static void Yield();

protected:
	//! The work of the thread; the base one does nothing.
	virtual void Run() {}

	//! Called by Stop once the status reads 3, before it waits for Run: a Run that sleeps on a
	//! condition of its own wakes it here, so that it sees the status. The base one does nothing.
	virtual void WakeForStop() {}

private:
	static void* MyRun(void* self);

	Thread* Runnable;                 // whose Run the new thread calls: the thread itself
	[[maybe_unused]] char* StackBuffer;
	unsigned StackSize;
	std::atomic<int> Status;          // written by the thread itself, read by others
	int Priority;
	[[maybe_unused]] uint64_t UserSlots[4];            // not used by this program
	[[maybe_unused]] int UserSlotCount;
	[[maybe_unused]] uint64_t* UserSlotPointers[4];
	std::unique_ptr<Impl> Platform;
};

//! A thread that owns an N-byte stack buffer (a size below the system's minimum leaves the
//! system's default stack).
template <unsigned N>
class ThreadT : public Thread
{
public:
	ThreadT() : Thread(Stack, N) {}

private:
	char Stack[N];
};

} // namespace brix

#endif
