// What the OpenGL ES 1.1 benchmarks share: the thread's CPU clock and the counting entry-point
// table connected to a Mesa pbuffer or to no GL at all.
#ifndef KESTRANE_BENCH_GLBENCH_H
#define KESTRANE_BENCH_GLBENCH_H

#include <ctime>
#include <memory>

#include "../tests/fixtures/GLProcRecorder.h"
#include "../tests/fixtures/GLTestContext.h"

//! Seconds of CPU time the calling thread has used.
inline double threadSeconds()
{
	timespec t{};
	clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
	return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

//! Starts the recorder over: with realGL a side x side Mesa pbuffer, current while the answer
//! lives, behind it (no inner table when none could be made); else no GL, answering like Mesa.
inline std::unique_ptr<GLTestContext> connectRecorder(bool realGL, int side)
{
	GLProcRecorder& gl = GLProcRecorder::get();
	gl.reset();
	std::unique_ptr<GLTestContext> context;
	if (realGL)
	{
		context = std::make_unique<GLTestContext>(side, side);
		gl.setInner(context->valid() ? lumora::video::CFixedGLProcSet::getSystem() : nullptr);
	}
	else
	{
		gl.setInner(nullptr);
		gl.answerLikeMesa();
	}
	return context;
}

#endif
