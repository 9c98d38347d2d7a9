/*
 * Runs a timed text through opening, shown and closing phases, with update as the only place that
 * moves it from one to the next by itself. The pair of shown and currentAnimation holds the phase:
 * show and hide merely start an animation, and later updates place or remove the text in the menu
 * manager's slot. The box animates only outside the shown phase.
 */
#include "Game/HUD/Elements/Message.h"

#include <cstring>

#include "Data/ASprite/ASprite.h"
#include "Data/Text/Utf8Text.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "lumora/os/Printer.h"

Message::Message(ASprite* sheet, int slot, int opening, int closing)
	: HudElement(sheet, -1, true), openingAnimation(opening), closingAnimation(closing), textSlot(slot)
{
	box.setSprite(sheet);
}

void Message::store(int id, int durationMs, int slot)
{
	textId = id;
	timeLeft = durationMs;
	untilClosed = durationMs == -1;
	textSlot = slot;
}

void Message::startAnimation(int animation)
{
	currentAnimation = animation;
	box.setAnimLoop(animation, 0);
	// The same animation again starts over too.
	box.rewind();
}

void Message::removeText() const
{
	MenuManager::getInstance().setHudTextId(textSlot, -1);
}

void Message::putText() const
{
	MenuManager& menus = MenuManager::getInstance();
	if (textId == kBufferText)
		menus.setHudText(textSlot, buffer);
	else if (textId != -1)
		menus.setHudTextId(textSlot, textId);
}

int Message::show(int id, int durationMs, int slot)
{
	const int target = slot == kKeepSlot ? textSlot : slot;
	if (target < 0 || target >= MenuManager::kHudTextSlots)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "message: no HUD text slot %d", target);
		return 0;
	}
	// Another text while one is shown closes that one first and opens again after it.
	const bool replacing = shown && id != -1 && id != textId;
	// Must come before store, which may change textSlot: the old slot is the one to empty.
	removeText();
	store(id, durationMs, target);
	shown = false;
	reopen = replacing;
	if (replacing)
		startAnimation(closingAnimation);
	else
		startAnimation(id == -1 ? -1 : openingAnimation);
	return replacing ? 1 : 0;
}

int Message::showText(const char* text, int durationMs)
{
	if (text == nullptr)
		return show(-1, durationMs);
	const std::size_t whole = std::strlen(text);
	// The limit of 31 bytes leaves room for the terminating zero.
	const std::size_t length = utf8text::boundaryBefore(text, whole, kTextBytes - 1);
	if (length < whole)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "message: text cut to %d bytes: %s", static_cast<int>(length), text);
	std::memcpy(buffer, text, length);
	buffer[length] = '\0';
	return show(kBufferText, durationMs);
}

void Message::hide(bool immediately)
{
	if (immediately)
		startAnimation(-1);
	else
		startAnimation(closingAnimation);
	shown = false;
}

bool Message::isActive() const
{
	if (shown && !untilClosed && timeLeft > 0)
		return true;
	// The opening animation stays current while the text is shown, so a message without a time
	// limit counts as active here.
	return currentAnimation != -1;
}

void Message::update(double frameMs)
{
	const int dt = static_cast<int>(frameMs);
	if (ScriptManager::getInstance()->isInCinematic())
	{
		// A cinematic drops the message outright, including one waiting to reopen.
		startAnimation(-1);
		shown = false;
		reopen = false;
		removeText();
		return;
	}
	if (shown)
	{
		if (untilClosed)
			return;
		// Time runs only once the opening has finished. At 33 ms a frame, a 3000 ms text starts
		// closing on the 91st update.
		timeLeft -= dt;
		if (timeLeft > 0)
			return;
		startAnimation(closingAnimation);
		shown = false;
		return;
	}
	if (currentAnimation == -1)
	{
		removeText();
		return;
	}
	box.update(dt);
	if (currentAnimation == openingAnimation)
	{
		// The values for no animation differ from -1, so the phase is still entered and ends on
		// its first update.
		if (openingAnimation == kNoOpening || box.isFinished(static_cast<float>(dt)))
		{
			putText();
			shown = true;
		}
		return;
	}
	if (closingAnimation == 0)
		return;
	removeText();
	if (textId == kBufferText)
	{
		textId = -1;
		buffer[0] = '\0';
	}
	if (closingAnimation == kNoClosing || box.isFinished(static_cast<float>(dt)))
	{
		startAnimation(-1);
		if (reopen)
		{
			reopen = false;
			startAnimation(textId == -1 ? -1 : openingAnimation);
		}
	}
}

void Message::draw()
{
	if (currentAnimation != -1 && textId != -1)
		box.draw();
}

int FittedMessage::showFitted(int id, int durationMs, int slot)
{
	MenuManager& menus = MenuManager::getInstance();
	// The text enters the slot just to be measured and is taken out again, since update places it
	// after the opening.
	menus.setHudTextId(slot, id);
	const int width = menus.getHudFieldTextWidth(slot);
	menus.setHudTextId(slot, -1);
	const int answer = show(id, durationMs, slot);
	const int animation = getCurrentAnimation();
	ASprite* sheet = box.getSprite();
	if (sheet != nullptr && animation >= 0)
	{
		const ASprite::SFrameRect r = sheet->getAFrameRect(animation, 0);
		// A text 200 wide and a frame from 0 to 300 give x = 0, so the box ends 100 past the
		// text's width.
		box.setPosition(static_cast<float>(width + (r.Left - r.Right) + kMargin), box.y, box.z);
	}
	box.rewind();
	return answer;
}
