/*
 * Holds one message at a time, each call replacing the last. An id clears the text and a text sets
 * the id to -1, so only one of them applies.
 */
#include "Game/HUD/Message.h"

#include <string>

#include "standin/CallRecorder.h"

void Message::show(int id, int duration)
{
	active = true;
	textId = id;
	text.clear();
	durationMs = duration;
	if (CallRecorder::Listening())
		CallRecorder::Record("Message::show", std::to_string(id) + " " + std::to_string(duration));
}

void Message::showText(const std::string& shown, int duration)
{
	active = true;
	textId = -1;
	text = shown;
	durationMs = duration;
	if (CallRecorder::Listening())
		CallRecorder::Record("Message::showText", shown + " " + std::to_string(duration));
}
