#include "brix/ReadASync.h"

#include <cstdint>

#include <deque>
#include <vector>

#include "brix/App.h"
#include "brix/Condition.h"
#include "brix/Console.h"
#include "brix/FileStream.h"
#include "brix/Mutex.h"
#include "brix/Thread.h"
#include "brix/Time.h"

namespace brix
{
namespace
{

thread_local bool tOnReadThread = false;

int serve(const FileStreamCallback& request)
{
	unsigned long done = 0;
	while (done < request.count)
	{
		unsigned long piece = request.count - done;
		if (piece > kReadASyncPieceSize)
			piece = kReadASyncPieceSize;
		long got = request.stream->ReadWithOffset(static_cast<char*>(request.buffer) + done, piece, request.offset + done);
		if (got <= 0)
			return -1;
		done += (unsigned long)got;
		if (done < request.count)
			Yield();
	}
	return int(done);
}

//! The framework's one read thread: serves the queue front to back, one request at a time.
class ReadASyncThread : public ThreadT<4096>
{
protected:
	void Run() override;
	//! The thread waits for requests untimed: a stop (the registry's at exit) has to wake it.
	void WakeForStop() override;
};

//! The process-wide state of the read thread. Made on first use and never destroyed: the thread
//! runs until the process ends and must never see its locks torn down under it.
struct ReadASyncState
{
	ReadASyncState() : gThreadCondition(gThreadMutex) {}

	Mutex gDequeMutex;                           // guards the queue, started and serving
	std::deque<FileStreamCallback*> gQueuedReads;
	Mutex gThreadMutex;                          // guards only the wait
	Condition gThreadCondition;
	ReadASyncThread gReadASyncThread;
	bool started = false;
	FileStreamCallback* serving = nullptr;       // the request the thread works on
};

ReadASyncState& state()
{
	static ReadASyncState* s = new ReadASyncState();
	return *s;
}

//! Waits for the front request; null once the thread is stopped. The thread mutex is held from
//! the queue check into the wait, and requests are signalled under it, so a request queued in
//! between always wakes the thread.
FileStreamCallback* nextRequest(ReadASyncState& s, const Thread& thread)
{
	ScopedLock wait(s.gThreadMutex);
	while (thread.GetStatus() != Thread::STATUS_STOPPED)
	{
		{
			ScopedLock queue(s.gDequeMutex);
			if (!s.gQueuedReads.empty())
			{
				s.serving = s.gQueuedReads.front();
				return s.serving;
			}
		}
		// Untimed: a timed wait reads the installed clock throughout, and this thread outlives any
		// clock a test or a tool installs and removes again. Every request signals under the lock.
		s.gThreadCondition.Wait(0);
	}
	return nullptr;
}

void ReadASyncThread::Run()
{
	tOnReadThread = true;
	ReadASyncState& s = state();
	while (FileStreamCallback* request = nextRequest(s, *this))
	{
		const bool profile = gEnableProfilerScopes;
		if (profile)
			BeginProfilerEvent("read");
		int result = serve(*request);
		if (profile)
			EndProfilerEvent();
		if (request->callback)
		{
			if (profile)
				BeginProfilerEvent("callback");
			request->callback(result, *request->stream, request->user);
			if (profile)
				EndProfilerEvent();
		}
		{
			ScopedLock queue(s.gDequeMutex);
			for (auto it = s.gQueuedReads.begin(); it != s.gQueuedReads.end(); ++it)
			{
				if (*it == request)
				{
					s.gQueuedReads.erase(it);
					break;
				}
			}
			s.serving = nullptr;
		}
		delete request;
	}
}

void ReadASyncThread::WakeForStop()
{
	ReadASyncState& s = state();
	ScopedLock wait(s.gThreadMutex);
	s.gThreadCondition.Signal();
}

} // namespace

int QueueReadASync(Stream& stream, void* buffer, unsigned long n, unsigned long offset, ReadASyncCallback callback, void* user)
{
	ReadASyncState& s = state();
	FileStreamCallback* request = new FileStreamCallback{&stream, callback, buffer, offset, n, user};
	bool start = false;
	{
		ScopedLock queue(s.gDequeMutex);
		s.gQueuedReads.push_back(request);
		// Decided under the lock, so two first requests never start two threads. A thread that
		// was stopped (every thread is, at exit) starts again for a request after it.
		if (!s.started || s.gReadASyncThread.GetStatus() == Thread::STATUS_STOPPED)
		{
			s.started = true;
			start = true;
		}
	}
	if (start)
	{
		if (!s.gReadASyncThread.Start(Thread::PRIORITY_NORM + 1))
		{
			Console::Print("ReadASync: the read thread could not be started\n");
			ScopedLock queue(s.gDequeMutex);
			s.started = false;
		}
		return 1;
	}
	ScopedLock wait(s.gThreadMutex);
	s.gThreadCondition.Signal();
	return 1;
}

bool HasQueuedReads(const Stream* stream)
{
	ReadASyncState& s = state();
	ScopedLock queue(s.gDequeMutex);
	for (const FileStreamCallback* request : s.gQueuedReads)
	{
		if (request->stream != stream)
			continue;
		if (tOnReadThread && request == s.serving)
			continue;
		return true;
	}
	return false;
}

bool IsReadASyncIdle()
{
	ReadASyncState& s = state();
	ScopedLock queue(s.gDequeMutex);
	return s.gQueuedReads.empty();
}

int CancelQueuedReads(Stream* stream)
{
	ReadASyncState& s = state();
	std::vector<FileStreamCallback*> cancelled;
	{
		ScopedLock queue(s.gDequeMutex);
		for (auto it = s.gQueuedReads.begin(); it != s.gQueuedReads.end();)
		{
			if ((*it)->stream == stream && *it != s.serving)
			{
				cancelled.push_back(*it);
				it = s.gQueuedReads.erase(it);
			}
			else
				++it;
		}
	}
	for (FileStreamCallback* request : cancelled)
	{
		if (request->callback)
			request->callback(-1, *request->stream, request->user);
		delete request;
	}
	return int(cancelled.size());
}

bool IsReadASyncThread()
{
	return tOnReadThread;
}

bool WaitAllDone(const FileStream* stream, int ms)
{
	const uint64_t first = GetMilliseconds();
	for (;;)
	{
		if (!HasQueuedReads(stream))
			return true;
		// The read thread cannot serve anything while it waits here.
		if (tOnReadThread)
			return false;
		Sleep(5);
		if (ms >= 0 && GetMilliseconds() - first >= uint64_t(ms))
			return false;
	}
}

} // namespace brix
