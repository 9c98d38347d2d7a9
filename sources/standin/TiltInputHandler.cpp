/*
 * The update only records that it was called and ignores the time passed in.
 */
#include "Game/ControlHandlers/TiltInputHandler.h"

#include "standin/CallRecorder.h"

void TiltInputHandler::Update(double)
{
	CallRecorder::Record("TiltInputHandler::Update");
}
