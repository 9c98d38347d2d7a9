/*
 * Passes sprite painting and batch calls to the call recorder and draws nothing. The paint call
 * builds its text only while a sink listens, sparing unobserved runs that cost.
 */
#include "Data/ASprite/ASprite.h"

#include "standin/CallRecorder.h"

float gSpriteScale = 1.0f;

void ASprite::paintFrame(int frame, int x, int y, int flags)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("ASprite::paintFrame", name + " " + std::to_string(frame));
}

void ASprite::releaseTexturesContaining(const char* text)
{
	CallRecorder::Record("ASprite::releaseTexturesContaining", text != nullptr ? text : "");
}

void ASprite::clearBatch()
{
	CallRecorder::Record("ASprite::clearBatch");
}

void ASprite::flushBatch()
{
	CallRecorder::Record("ASprite::flushBatch");
}
